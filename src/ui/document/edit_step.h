// One step on the document's undo stack: the records one edit changed, before
// and after, and the changes it emitted, so undo and redo refresh the views
// the way the edit did.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <QUndoCommand>

#include "document/document_change.h"
#include "scenario/scenario_diff.h"

namespace orvel::ui {

class Document;

class EditStep : public QUndoCommand {
public:
    // `continues`: a keystroke that may join the step before it.
    EditStep(Document& document, const std::string& text, const std::string& mergeKey, bool continues,
             int scenario, std::vector<ScenarioDiff> diffs, std::vector<DocumentChange> changes);

    void undo() override;
    void redo() override;
    // Puts the model in the state before the step (`after` false) or after
    // it, unless it is there already. Nothing changes when it throws.
    void Apply(bool after);
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

    // The scenario shown when the edit was made.
    int scenario() const { return scenario_; }
    const std::vector<ScenarioDiff>& diffs() const { return diffs_; }
    const std::vector<DocumentChange>& changes() const { return changes_; }
    // The memory the step's copies take.
    std::size_t Bytes() const;

private:
    Document& document_;
    // The hash of the merge key; none: never merged. Keys that hashed alike
    // by chance would only join two keystroke steps, each undone wholly.
    std::optional<std::size_t> mergeKey_;
    bool continues_;
    int scenario_;
    std::vector<ScenarioDiff> diffs_;
    std::vector<DocumentChange> changes_;
    // The model holds the state after the step. It is pushed after the edit
    // ran, so the stack's first redo does nothing.
    bool done_ = true;
};

}  // namespace orvel::ui
