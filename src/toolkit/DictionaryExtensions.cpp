/*
 * Both look-ups end in the second overload, which answers an exact key at once and otherwise walks
 * the map, asking MyTools whether a key is close enough.
 */
#include "toolkit/DictionaryExtensions.h"

#include "toolkit/MyTools.h"

namespace gatecrash {

using platform::Color32;

bool DictionaryExtensions::ContainsColor(const std::map<Color32, int>& dictionary, const Color32& color,
                                         int diff) {
    Color32 unused;
    return ContainsColor(dictionary, color, unused, diff);
}

bool DictionaryExtensions::ContainsColor(const std::map<Color32, int>& dictionary, const Color32& color,
                                         Color32& similarColor, int diff) {
    if (dictionary.contains(color)) {
        similarColor = color;
        return true;
    }
    // Stops at the first key within the tolerance, even when a later one is nearer.
    for (const auto& [key, value] : dictionary) {
        if (MyTools::IsColorSimilar(key, color, static_cast<float>(diff))) {
            similarColor = key;
            return true;
        }
    }
    similarColor = Color32(0, 0, 0, 255);
    return false;
}

} // namespace gatecrash
