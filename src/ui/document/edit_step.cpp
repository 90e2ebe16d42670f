/*
 * Holds one edit's record diffs for Qt's undo stack and folds successive keystrokes into one step.
 * Undo and redo both pass through Apply, which has the document replay the step and tracks which
 * side of it the model is on. On a push the stack first runs redo, then offers the new step to the
 * one below through mergeWith if their ids match.
 */
#include "document/edit_step.h"

#include <functional>

#include "document/document.h"
#include "platform/qt_text.h"

namespace orvel::ui {

namespace {

// Every merging step has the same id; mergeWith tells the boxes apart.
constexpr int kTypingStepId = 1;

}  // namespace

EditStep::EditStep(Document& document, const std::string& text, const std::string& mergeKey, bool continues,
                   int scenario, std::vector<ScenarioDiff> diffs, std::vector<DocumentChange> changes)
    : QUndoCommand(ToQt(text)),
      document_(document),
      mergeKey_(mergeKey.empty() ? std::nullopt : std::optional(std::hash<std::string>{}(mergeKey))),
      continues_(continues),
      scenario_(scenario),
      diffs_(std::move(diffs)),
      changes_(std::move(changes)) {}

void EditStep::undo() { Apply(false); }

void EditStep::redo() { Apply(true); }

void EditStep::Apply(bool after) {
    if (done_ == after) return;
    document_.Replay(*this, after);
    // Set only after Replay returns, so a throw leaves the flag matching the model.
    done_ = after;
}

// Qt never tries to merge a command whose id is -1.
int EditStep::id() const { return mergeKey_ ? kTypingStepId : -1; }

bool EditStep::mergeWith(const QUndoCommand* other) {
    const auto* next = static_cast<const EditStep*>(other);
    if (!next->continues_ || next->mergeKey_ != mergeKey_ || next->diffs_.size() != diffs_.size()) return false;
    // Built apart, so a refusal at a later scenario leaves diffs_ untouched.
    std::vector<ScenarioDiff> merged;
    for (std::size_t i = 0; i < diffs_.size(); ++i) {
        const auto scenario = static_cast<std::size_t>(diffs_[i].scenario);
        std::optional<ScenarioDiff> both = MergeDiffs(diffs_[i], next->diffs_[i], document_.recorded_.scn[scenario],
                                                      document_.recorded_.tik[scenario]);
        if (!both) return false;
        merged.push_back(std::move(*both));
    }
    diffs_ = std::move(merged);
    setText(next->text());
    // Typed back to where it started: nothing is left to undo.
    bool empty = true;
    for (const ScenarioDiff& diff : diffs_) empty = empty && diff.empty();
    // The stack deletes an obsolete command after the merge.
    setObsolete(empty);
    return true;
}

std::size_t EditStep::Bytes() const {
    std::size_t bytes = sizeof(EditStep);
    for (const ScenarioDiff& diff : diffs_) bytes += diff.Bytes();
    return bytes;
}

}  // namespace orvel::ui
