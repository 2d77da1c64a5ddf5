#pragma once

#include "flow/CommitHooks.h"
#include "random/IRandomType.h"

#include <string>
#include <string_view>

namespace gatecrash {

// What the two stored kinds of source share: the once-per-object Save, the in-memory setters, the creation
// step that marks the tag as used (and Delete, which removes the mark and the kind's own keys), and the
// commit subscription of an auto-saving source.
class StoredRandom : public IRandomType {
public:
    void Save() override;
    void SetMinMax(int min, int max) override;
    void SetUniqueValue(bool value) override;
    void SetAutoSaveValue(bool value) override;
    void SetValues(const RandomDetails& randomDetails) override;
    // The tag's mark, then what Clear removes.
    void Delete() override;

protected:
    explicit StoredRandom(const char* saveKeyword) : saveKeyword(saveKeyword) {}

    // The start of Initialize: range, tag and a fresh list of handed-out values.
    void Bind(const std::string& tag, const RandomDetails& details);
    // Stores the tag under the kind's keyword; with reCreateIfExists an existing entry is deleted first, and
    // without it an existing entry is left alone.
    void Create(bool reCreateIfExists);
    // The kind's keyword, then the given keyword, then the tag.
    std::string Key(std::string_view keyword = "") const;
    // An auto-saving source appends Save to both commit events, once per LevelManager: Save acts only once,
    // so further copies of the handler would change nothing.
    void SubscribeSaveIfAutoSave();

private:
    const char* saveKeyword;
    CommitHooks saveHooks;
};

} // namespace gatecrash
