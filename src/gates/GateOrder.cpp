/*
 * Names the gate class for a rank: the list entry at that index or, in random mode, a draw over
 * the whole list that ignores the index given.
 */
#include "gates/GateOrder.h"

#include "platform/core/FieldVisitor.h"
#include "toolkit/MyTools.h"

namespace gatecrash {

std::string GateOrder::GetClassName(int index) {
    if (random)
        index = MyTools::RandomIntExcept(0, static_cast<int>(classesOrder.size()), takedIndex, true, true);
    return classesOrder.at(static_cast<std::size_t>(index));
}

void GateOrder::Reflect(platform::FieldVisitor& v) {
    platform::Field(v, "random", random);
    platform::Field(v, "classesOrder", classesOrder);
    platform::Field(v, "takedIndex", takedIndex);
}

} // namespace gatecrash
