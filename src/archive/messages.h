// Message boxes of the program, routed through a replaceable sink: the editor
// installs one that shows a real box, the command-line tool one that prints to
// stderr, tests one that records what would have been shown.
#pragma once

#include <string>
#include <vector>

namespace orvel {

class OrvelError;

enum class MessageKind { Critical, Exclamation, Information, QuestionYesNo };

// Button codes as the message box returns them.
enum MessageButton : int { kButtonNone = 0, kButtonOk = 1, kButtonYes = 6, kButtonNo = 7 };

// Texts and titles shown by the core.
inline constexpr char kProgramTitle[] = "ORVEL";
inline constexpr char kTitleUnexpected[] = "予期せぬエラー";
inline constexpr char kTitleInputError[] = "入力エラー";
inline constexpr char kTitleProcessError[] = "処理エラー";
inline constexpr char kTitleDone[] = "完了";
inline constexpr char kTitleFileSelect[] = "ファイル選択";
inline constexpr char kMsgUnexpected[] = "予期せぬエラーが発生しました。";
inline constexpr char kMsgConvertError[] = "変換処理でエラーが発生しました。";
inline constexpr char kMsgFileMissing[] = "指定されたファイルは存在しません。";
inline constexpr char kMsgBadInputFile[] = "入力ファイルが不正です。";
inline constexpr char kMsgSaved[] = "保存が完了しました。";
inline constexpr char kMsgImported[] = "データを読込みました。";
inline constexpr char kMsgExported[] = "データを出力しました。";
inline constexpr char kMsgCannotAdd[] = "これ以上登録できません。";
inline constexpr char kMsgCannotDeleteAll[] = "全データの削除はできません。";
// A save cut short, settled by the next load; the names of its files follow.
inline constexpr char kMsgInterruptedSaveCompleted[] = "前回中断された保存を完了しました: ";
inline constexpr char kMsgInterruptedSaveUndone[] = "前回中断された保存を取り消し、保存前のファイルに戻しました: ";
// A save cut short while it wrote its journal, before it touched any file;
// the journal's path follows.
inline constexpr char kMsgUnfinishedSaveJournal[] =
    "前回の保存は記録を書き終える前に中断されていました。何もせず、ファイルは保存前のままです: ";
// A journal that is no journal a save writes, whichever its name: nothing is
// done and the load stops; the journal's path follows.
inline constexpr char kMsgUnreadableSaveJournal[] =
    "中断された保存の記録を読めません。何もせず、ファイルはそのままです。記録を確かめて削除してください: ";

class MessageSink {
public:
    virtual ~MessageSink() = default;
    virtual int Show(const std::string& text, MessageKind kind, const std::string& title) = 0;
};

// Prints "title: text" to stderr; answers No to questions.
class StderrMessageSink : public MessageSink {
public:
    int Show(const std::string& text, MessageKind kind, const std::string& title) override;
};

// Records every message; questions get the scripted answer.
class RecordingMessageSink : public MessageSink {
public:
    struct Message {
        std::string text;
        MessageKind kind;
        std::string title;
    };
    int Show(const std::string& text, MessageKind kind, const std::string& title) override;

    std::vector<Message> messages;
    int answer = kButtonYes;
};

// Installs `sink` (nullptr restores the stderr sink) and returns the previous one.
MessageSink* SetMessageSink(MessageSink* sink);

// Shows the message through the installed sink. An empty (trimmed) text shows
// nothing and gives 0; an empty title is replaced by the program's title.
int GFnc_ShowMessage(const std::string& text, MessageKind kind, const std::string& title);

// "予期せぬエラーが発生しました。", description and procedure on their own
// lines, each line ended; an empty procedure leaves its line out (the form
// used by the entry procedure).
std::string UnexpectedErrorText(const std::string& description, const std::string& procedure);

// Shows the unexpected-error box for `error` unless its message was already
// shown; `withProcedure` false gives the entry procedure's form.
void ShowUnexpectedError(const OrvelError& error, bool withProcedure = true);

}  // namespace orvel
