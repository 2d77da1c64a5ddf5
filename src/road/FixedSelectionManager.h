#pragma once

#include "flow/CommitHooks.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace gatecrash {

// Named, persistent positions inside fixed integer ranges: which alternative comes now, the same on a replay,
// moving on only when a level commits. One manager per game scene creates or reloads the spaces by tag.
class FixedSelectionManager : public platform::Component {
public:
    // One space. Definition ("Selector" + tag keys) and position (tag + "currentSelectionIndex" /
    // "selectionIndexSpace") live in the prefs store; the counters below belong to this run.
    class SelectionClass {
    public:
        std::string tag;
        bool unique = false;
        int min = 0;
        int max = 0;
        bool autoSave = true;
        int currentIndex = 0;
        int indexSpace = 1;
        int requestIndex = 0;
        bool isSendSaveRequest = false;
        std::vector<int> usedValue;

        int RequestIndex() const { return requestIndex; }

        // The stored definition wins over the arguments unless reCreateIfExists.
        static std::shared_ptr<SelectionClass> Create(const std::string& classTag, int min, int max,
                                                      bool unique, bool autoSave, bool reCreateIfExists);
        // Null when no definition is stored.
        static std::shared_ptr<SelectionClass> GetSelector(const std::string& classTag);
        static void Delete(const std::string& classTag);

        SelectionClass& SetValues(const std::string& classTag, int min, int max, bool unique, bool autoSave);
        int GetValue(bool next);
        int GetInitialValue(bool save);
        // Acts once per run.
        void Save();
        void ForceSave(std::optional<int> customCurrentIndex = std::nullopt);
        void Clear();
        void SetMinMax(int min, int max, bool save);
        void SetUniqueValue(bool value);
        void SetAutoSaveValue(bool value);

        void Reflect(platform::FieldVisitor& v);

    private:
        friend class FixedSelectionManager;

        static std::shared_ptr<SelectionClass> _Create(std::shared_ptr<SelectionClass> selector,
                                                       const std::string& classTag, int min, int max,
                                                       bool unique, bool autoSave);
        void Define(const std::string& classTag, int min, int max, bool unique, bool autoSave);
        int GetCurrentIndex();
        int GetIndexSpace();
        void UpgradeIndexSpace();
        int _GetIndex(int r);
        int Reduce(long long candidate) const;
        void ReloadPosition();
        void SubscribeSave();
        std::string DefinitionKey(const char* suffix) const;

        CommitHooks life;
    };

    static FixedSelectionManager* init() { return instance.Get(); }

    std::vector<std::shared_ptr<SelectionClass>> selectionClasses;
    bool editMode = false;
    SelectionClass selectionClasse;

    SelectionClass& CreateNew(const std::string& classTag, int min, int max, bool unique, bool autoSave,
                              bool reCreateIfExists);
    // Found in the list, else loaded from the store and appended; null when neither knows the tag.
    SelectionClass* GetSelector(const std::string& classTag);
    // -1 with an error line when the tag is unknown.
    int GetInitialValue(const std::string& classTag, bool save);
    int GetValue(const std::string& classTag, bool next);

    // Editing aids: act on `selectionClasse`, and list the spaces by tag ("Null" when there is nothing to
    // show).
    void Save() { selectionClasse.Save(); }
    void Clear() { selectionClasse.Clear(); }
    std::vector<std::pair<std::string, std::shared_ptr<SelectionClass>>> GetSelectionClass() const;

    void Reflect(platform::FieldVisitor& v) override;
    void OnCreate() override;

private:
    SelectionClass* Find(const std::string& classTag) const;
    SelectionClass* Known(const std::string& classTag);

    static platform::Ref<FixedSelectionManager> instance;
};

} // namespace gatecrash
