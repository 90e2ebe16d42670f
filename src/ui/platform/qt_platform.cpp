#include "platform/qt_platform.h"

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
    return QMessageBox::NoIcon;
}

// Boxes stand over the window the user is working in.
QWidget* DialogParent() { return QApplication::activeWindow(); }

// The description of a filter entry without its own "(patterns)" part.
QString FilterDescription(const QString& description) {
    const qsizetype open = description.lastIndexOf(QLatin1Char('('));
    return (open > 0 ? description.left(open) : description).trimmed();
}

}  // namespace

QString QtNameFilters(std::string_view filter) {
    const QStringList parts = ToQt(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
        filters << FilterDescription(parts[i]) + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

int QtPlatform::ShowMessage(const std::string& text, MessageKind kind, const std::string& title) {
    const bool question = kind == MessageKind::QuestionYesNo;
    QMessageBox box(IconOf(kind), ToQt(title), ToQt(text),
                    question ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, DialogParent());
    if (question) {
        box.setDefaultButton(QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
    }
    const int pressed = box.exec();
    if (!question) return kButtonOk;
    return pressed == QMessageBox::Yes ? kButtonYes : kButtonNo;
}

int QtPlatform::Ask(const Question& question) {
    QMessageBox box(QMessageBox::Question, ToQt(question.title), ToQt(question.text), QMessageBox::NoButton,
                    DialogParent());
    box.setObjectName(QStringLiteral("msgQuestion"));
    std::vector<QPushButton*> buttons;
    for (std::size_t i = 0; i < question.buttons.size(); ++i) {
        buttons.push_back(box.addButton(ToQt(question.buttons[i]), QMessageBox::ActionRole));
        buttons.back()->setObjectName(QStringLiteral("btnQuestion_%1").arg(i));
    }
    const auto at = [&buttons](int index) { return buttons.at(static_cast<std::size_t>(index)); };
    box.setDefaultButton(at(question.defaultButton));
    box.setEscapeButton(at(question.escapeButton));
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (box.clickedButton() == buttons[i]) return static_cast<int>(i);
    }
    return question.escapeButton;
}

std::string QtPlatform::InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
    bool accepted = false;
    const QString text =
        QInputDialog::getText(DialogParent(), ToQt(title), ToQt(prompt), QLineEdit::Normal, ToQt(defaultText), &accepted);
    return accepted ? ToStd(text) : std::string();
}

FileDialogResult QtPlatform::OpenFileDialog(const FileDialogRequest& request) {
    // Qt's dialog lets only existing files be chosen and reports no failures
    // of its own; the caller checks the file once more.
    const QString chosen = QFileDialog::getOpenFileName(DialogParent(), QString(),
                                                        PathToQt(request.startFolder),
                                                        QtNameFilters(request.filter));
    if (chosen.isEmpty()) return {};
    return {FileDialogResult::Outcome::kChosen, PathFromQt(chosen), {}};
}

KeyState QtPlatform::Keys() const {
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier)};
}

std::filesystem::path QtPlatform::ProgramFolder() const {
    return PathFromQt(QCoreApplication::applicationDirPath());
}

void QtPlatform::RunDialog(QDialog& dialog) { dialog.exec(); }

}  // namespace orvel::ui
