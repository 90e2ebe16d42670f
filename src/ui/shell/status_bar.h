// The main window's status bar: the game folder (with "読み取り専用" when it
// cannot be written), the unsaved-edits mark, how many records the next edit
// changes on the current tab, and briefly what the last action did.
#pragma once

#include <filesystem>

#include <QString>

class QLabel;
class QStatusBar;

namespace orvel::ui {

inline constexpr char kReadOnlyMark[] = "読み取り専用";
inline constexpr char kUnsavedMark[] = "未保存の変更あり";
inline constexpr char kNotFoundText[] = "見つかりません";

class EditorStatus {
public:
    explicit EditorStatus(QStatusBar* bar);

    void ShowFolder(const std::filesystem::path& folder, bool readOnly);
    void ShowUnsaved(bool unsaved);
    // "選択: n件" when the next edit goes to more than one record.
    void ShowSelection(int records);
    // What the last action did, until the next one or a few seconds pass.
    void ShowAction(const QString& text);

private:
    QStatusBar* bar_;
    QLabel* lblStatusSelection_;
    QLabel* lblStatusUnsaved_;
    QLabel* lblStatusFolder_;
};

}  // namespace orvel::ui
