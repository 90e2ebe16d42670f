/*
 * Passes the program's messages to one installed sink and gives back the button it answers with.
 * GFnc_ShowMessage is the common path: it drops blank texts, fills in a missing title and calls
 * the sink in gSink, which SetMessageSink swaps. ShowUnexpectedError builds its text first and
 * then takes the same path. gSink does not own the sink, so an installed one has to live until it
 * is replaced.
 */
#include "archive/messages.h"

#include <iostream>

#include "archive/error.h"

namespace orvel {

namespace {

StderrMessageSink gStderrSink;
MessageSink* gSink = &gStderrSink;

bool IsBlank(const std::string& text) {
    // An empty string also finds nothing and so counts as blank; a full-width space counts as
    // text.
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace

int StderrMessageSink::Show(const std::string& text, MessageKind kind, const std::string& title) {
    std::cerr << title << ": " << text << '\n';
    return kind == MessageKind::QuestionYesNo ? kButtonNo : kButtonOk;
}

int RecordingMessageSink::Show(const std::string& text, MessageKind kind, const std::string& title) {
    messages.push_back({text, kind, title});
    return kind == MessageKind::QuestionYesNo ? answer : kButtonOk;
}

MessageSink* SetMessageSink(MessageSink* sink) {
    MessageSink* previous = gSink;
    gSink = sink ? sink : &gStderrSink;
    return previous;
}

int GFnc_ShowMessage(const std::string& text, MessageKind kind, const std::string& title) {
    if (IsBlank(text)) return kButtonNone;
    try {
        return gSink->Show(text, kind, IsBlank(title) ? std::string(kProgramTitle) : title);
    } catch (...) {
        // A sink that throws reads as no button, so reporting an error raises no second one.
        return kButtonNone;
    }
}

std::string UnexpectedErrorText(const std::string& description, const std::string& procedure) {
    std::string text = std::string(kMsgUnexpected) + "\n" + description + "\n";
    if (!procedure.empty()) text += procedure + "\n";
    return text;
}

void ShowUnexpectedError(const OrvelError& error, bool withProcedure) {
    if (error.reported()) return;
    GFnc_ShowMessage(UnexpectedErrorText(error.description(), withProcedure ? error.procedure() : ""),
                     MessageKind::Critical, kTitleUnexpected);
}

}  // namespace orvel
