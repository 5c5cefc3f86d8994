/*
 * Puts each question to the target prompt on the user-interface thread and blocks the calling
 * worker until a promise carries the answer back.
 */
#include "platform/ui/UiThreadPrompt.h"

#include <wx/app.h>
#include <wx/thread.h>

#include <future>

namespace {

template <typename Question>
PromptAnswer OnUiThread(Question question) {
    if (wxIsMainThread()) return question();
    std::promise<PromptAnswer> answer;
    std::future<PromptAnswer> result = answer.get_future();
    // The references stay valid because result.get() holds this frame until the queued call has
    // set the value.
    wxTheApp->CallAfter([&answer, &question] { answer.set_value(question()); });
    return result.get();
}

}  // namespace

PromptAnswer UiThreadPrompt::Ask(int id, const std::string& text, PromptButtons buttons) {
    return OnUiThread([&] { return m_target.Ask(id, text, buttons); });
}

PromptAnswer UiThreadPrompt::AskWithLook(int id, const std::string& text, PromptButtons buttons,
                                         PromptLook look) {
    return OnUiThread([&] { return m_target.AskWithLook(id, text, buttons, look); });
}
