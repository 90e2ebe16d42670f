/*
 * Implements the platform interface with Qt's modal dialogs. Text and paths are converted on the
 * way in and out, and Qt's results are turned into the interface's own button numbers, indices and
 * outcomes, so callers need not know Qt's codes. Boxes take the active window as parent at the
 * moment they open. A cancelled dialog comes back as an empty text, an empty optional or a default
 * result, whose outcome is kCancelled.
 */
#include "platform/qt_platform.h"

#include <algorithm>

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

#include "platform/qt_text.h"

namespace orvel::ui {

namespace {

QMessageBox::Icon IconOf(MessageKind kind) {
    switch (kind) {
        case MessageKind::Critical: return QMessageBox::Critical;
        case MessageKind::Exclamation: return QMessageBox::Warning;
        case MessageKind::Information: return QMessageBox::Information;
        case MessageKind::QuestionYesNo: return QMessageBox::Question;
    }
    // Reached by a value outside the four kinds; the switch has no default label.
    return QMessageBox::NoIcon;
}

constexpr char kChooseFolderTitle[] = "ゲームフォルダを選択";

// Boxes stand over the window the user is working in.
QWidget* DialogParent() { return QApplication::activeWindow(); }

// The description of a filter entry without its own "(patterns)" part.
QString FilterDescription(const QString& description) {
    // A bracket at position 0 does not count, as cutting there would leave no description. "Data
    // (*.dat)" becomes "Data", and QtNameFilters then adds the patterns back in Qt's form.
    const qsizetype open = description.lastIndexOf(QLatin1Char('('));
    return (open > 0 ? description.left(open) : description).trimmed();
}

}  // namespace

// Turns pairs of description and patterns into Qt's list: "Data|*.dat;*.bin|All|*.*" becomes "Data
// (*.dat *.bin);;All (*.*)".
QString QtNameFilters(std::string_view filter) {
    const QStringList parts = ToQt(filter).split(QLatin1Char('|'));
    QStringList filters;
    // Steps by pairs; a last description without patterns is dropped, and an empty filter gives an
    // empty result.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        filters << FilterDescription(parts[i]) + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

int QtPlatform::ShowMessage(const std::string& text, MessageKind kind, const std::string& title) {
    // A yes/no question needs two buttons and the cautious default, so it is handed on; the other
    // kinds have OK alone, and closing the box counts as OK.
    if (kind == MessageKind::QuestionYesNo) return AskYesNo(text, kind, title);
    QMessageBox box(IconOf(kind), ToQt(title), ToQt(text), QMessageBox::Ok, DialogParent());
    box.exec();
    return kButtonOk;
}

int QtPlatform::AskYesNo(const std::string& text, MessageKind icon, const std::string& title) {
    QMessageBox box(IconOf(icon), ToQt(title), ToQt(text), QMessageBox::Yes | QMessageBox::No, DialogParent());
    // Return and Escape keep the data: いいえ is the default answer.
    box.setDefaultButton(QMessageBox::No);
    // Closing the box by its title bar also answers No.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? kButtonYes : kButtonNo;
}

int QtPlatform::Ask(const Question& question) {
    QMessageBox box(QMessageBox::Question, ToQt(question.title), ToQt(question.text), QMessageBox::NoButton,
                    DialogParent());
    box.setObjectName(QStringLiteral("msgQuestion"));
    std::vector<QPushButton*> buttons;
    for (std::size_t i = 0; i < question.buttons.size(); ++i) {
        // The buttons share one role, so the answer is told by position in this vector, which
        // follows question.buttons.
        buttons.push_back(box.addButton(ToQt(question.buttons[i]), QMessageBox::ActionRole));
        buttons.back()->setObjectName(QStringLiteral("btnQuestion_%1").arg(i));
    }
    // at() throws std::out_of_range for an index without a button, a negative one included, as the
    // cast makes it huge. A question therefore needs at least one button.
    const auto at = [&buttons](int index) { return buttons.at(static_cast<std::size_t>(index)); };
    box.setDefaultButton(at(question.defaultButton));
    // Set explicitly because Qt has no reject button here from which to work out what Escape
    // means.
    box.setEscapeButton(at(question.escapeButton));
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
    }
    // Covers a box that ended without one of these buttons being recorded as clicked.
    return question.escapeButton;
}

std::string QtPlatform::InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
    bool accepted = false;
    const QString text =
        QInputDialog::getText(DialogParent(), ToQt(title), ToQt(prompt), QLineEdit::Normal, ToQt(defaultText), &accepted);
    // An empty text that was confirmed looks the same to the caller as a cancelled box.
    return accepted ? ToStd(text) : std::string();
}

// Qt's own dialog, in the application's language on every desktop. It takes
// any name, so a file that does not exist gets the caller's message, not the
// dialog's own; it reports no failures of its own.
FileDialogResult QtPlatform::OpenFileDialog(const FileDialogRequest& request) {
    QFileDialog dialog(DialogParent(), QString(), PathToQt(request.startFolder), QtNameFilters(request.filter));
    dialog.setObjectName(QStringLiteral("cdlORVEL"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return {FileDialogResult::Outcome::kChosen, PathFromQt(dialog.selectedFiles().front()), {}};
}

std::optional<std::filesystem::path> QtPlatform::ChooseFolder(const std::filesystem::path& start) {
    QFileDialog dialog(DialogParent(), QString::fromUtf8(kChooseFolderTitle), PathToQt(start));
    dialog.setObjectName(QStringLiteral("dlgChooseFolder"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    // Hides files, so the listing holds folders alone; Directory mode makes the answer a folder.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return PathFromQt(dialog.selectedFiles().front());
}

FileDialogResult QtPlatform::SaveFileDialog(const FileDialogRequest& request) {
    // The suggested file sets both the starting folder and the name filled in; request.startFolder
    // is not used. Qt asks before an existing file is chosen for overwriting, and returns an empty
    // string on cancel.
    const QString chosen = QFileDialog::getSaveFileName(DialogParent(), QString(), PathToQt(request.defaultFile),
                                                        QtNameFilters(request.filter));
    if (chosen.isEmpty()) return {};
    return {FileDialogResult::Outcome::kChosen, PathFromQt(chosen), {}};
}

KeyState QtPlatform::Keys() const {
    // Qt reports the modifiers as of the last event it handled, which fits a call made from within
    // a handler. On macOS ControlModifier stands for the Command key.
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier)};
}

std::filesystem::path QtPlatform::ProgramFolder() const {
    // Qt needs the application object to exist before it can give this folder.
    return PathFromQt(QCoreApplication::applicationDirPath());
}

// The dialog's result code is dropped; a caller that needs the outcome has to read it from the
// dialog.
void QtPlatform::RunDialog(QDialog& dialog) { dialog.exec(); }

}  // namespace orvel::ui
