// The scripted host of the tests.
#include "platform/scripted_host.h"

#include <cstdio>

#include "platform/text.h"

namespace platform {

namespace {

// A value outside the enumerators falls through the switch and reads as "?", so a report can still
// be written for it.
const char* ButtonsName(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
      return "Ok";
    case Buttons::OkCancel:
      return "OkCancel";
    case Buttons::YesNo:
      return "YesNo";
    case Buttons::YesNoCancel:
      return "YesNoCancel";
    case Buttons::YesNoDefaultNo:
      return "YesNoDefaultNo";
  }
  return "?";
}

const char* AnswerName(Answer answer) {
  switch (answer) {
    case Answer::Ok:
      return "Ok";
    case Answer::Cancel:
      return "Cancel";
    case Answer::Yes:
      return "Yes";
    case Answer::No:
      return "No";
  }
  return "?";
}

// The answer a message box gives when nobody answers it: the one that changes nothing.
Answer SafeAnswer(Buttons buttons) {
  // Cancel is given wherever the box has such a button. The two yes/no sets have none, so No
  // stands in for it.
  switch (buttons) {
    case Buttons::Ok:
      return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoDefaultNo:
      return Answer::No;
    case Buttons::OkCancel:
    case Buttons::YesNoCancel:
      return Answer::Cancel;
  }
  return Answer::Cancel;
}

// True when a box with these buttons could return the answer. MessageBox uses it to notice a
// script that is out of step with the questions asked.
bool AnswerFits(Answer answer, Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
      return answer == Answer::Ok;
    case Buttons::OkCancel:
      return answer == Answer::Ok || answer == Answer::Cancel;
    case Buttons::YesNo:
    case Buttons::YesNoDefaultNo:
      return answer == Answer::Yes || answer == Answer::No;
    case Buttons::YesNoCancel:
      return answer == Answer::Yes || answer == Answer::No || answer == Answer::Cancel;
  }
  return false;
}

// Both texts arrive in Windows-1252 and are converted, because the reports are UTF-8. Text Weiter?
// with caption Plan gives "Weiter?" (caption "Plan").
std::string Describe(const std::string& text, const std::string& caption) {
  std::string d = "\"" + AnsiToUtf8(text) + "\"";
  if (!caption.empty()) d += " (caption \"" + AnsiToUtf8(caption) + "\")";
  return d;
}

// For a queue of optionals the result is nested: an empty outer optional means that nothing was
// queued, an empty inner one that a cancel was queued. Callers must test the outer one first.
template <class Queue>
std::optional<typename Queue::value_type> Pop(Queue& queue) {
  if (queue.empty()) return std::nullopt;
  // The value is moved out first, because pop_front destroys the element that front refers to.
  auto value = std::move(queue.front());
  queue.pop_front();
  return value;
}

}  // namespace

ScriptedHost::ScriptedHost() {
  OnUnexpected = [](const std::string& what) {
    std::fprintf(stderr, "ScriptedHost: unexpected %s\n", what.c_str());
  };
}

ScriptedHost::~ScriptedHost() {
  // Each host puts back the one it found, so hosts installed over one another must be destroyed in
  // reverse order.
  if (installed_) SetHost(previous_);
}

void ScriptedHost::Install() {
  // A second pass would store this host as its own predecessor, and the destructor would then
  // reinstall the object being destroyed.
  if (installed_) return;
  previous_ = SetHost(this);
  installed_ = true;
}

void ScriptedHost::QueueAnswer(Answer answer) {
  answers_.push_back(answer);
}
void ScriptedHost::QueueInput(std::optional<std::string> text) {
  // An empty optional is queued as an entry of its own, so a cancel takes its turn among the
  // texts.
  inputs_.push_back(std::move(text));
}
void ScriptedHost::QueueOpenFile(std::optional<std::string> name) {
  openFiles_.push_back(std::move(name));
}
void ScriptedHost::QueueSaveFile(std::optional<std::string> name) {
  saveFiles_.push_back(std::move(name));
}
void ScriptedHost::QueueFont(std::optional<LogFont> font) {
  fonts_.push_back(std::move(font));
}
void ScriptedHost::QueueColour(std::optional<uint32_t> colour) {
  colours_.push_back(colour);
}
void ScriptedHost::QueueDialog(std::function<int(ModalDialog&)> script) {
  dialogs_.push_back(std::move(script));
}

std::vector<RecordedMessage> ScriptedHost::TakeMessages() {
  std::vector<RecordedMessage> taken;
  taken.swap(messages_);
  return taken;
}

std::vector<std::string> ScriptedHost::MessageTexts() const {
  std::vector<std::string> texts;
  texts.reserve(messages_.size());
  for (const RecordedMessage& m : messages_) texts.push_back(AnsiToUtf8(m.text));
  return texts;
}

// Looks only at the answers still waiting; what has been recorded plays no part.
bool ScriptedHost::QueuesEmpty() const {
  return answers_.empty() && inputs_.empty() && openFiles_.empty() && saveFiles_.empty() &&
         fonts_.empty() && colours_.empty() && dialogs_.empty();
}

void ScriptedHost::Unexpected(const std::string& what) {
  // OnUnexpected is public and may have been set to an empty function, and calling that would
  // throw.
  if (OnUnexpected) {
    OnUnexpected(what);
  } else {
    std::fprintf(stderr, "ScriptedHost: unexpected %s\n", what.c_str());
  }
}

// A message box of the single button Ok never takes a queued answer, so that
// a script only lists the answers to real questions.
Answer ScriptedHost::MessageBox(const std::string& text, const std::string& caption,
                                Buttons buttons, Icon icon, Modality) {
  // Recorded before an answer is looked for, so a box that nobody answers still shows up in
  // Messages.
  messages_.push_back(RecordedMessage{text, caption, buttons, icon});
  if (buttons == Buttons::Ok) return Answer::Ok;
  const std::optional<Answer> answer = Pop(answers_);
  if (!answer) {
    Unexpected(std::string("message box ") + ButtonsName(buttons) + " " + Describe(text, caption) +
               " with no queued answer");
    return SafeAnswer(buttons);
  }
  // The unfitting answer is already used up. With Ok and Yes queued, a first YesNo box reports Ok
  // and returns No, and a second one gets Yes.
  if (!AnswerFits(*answer, buttons)) {
    Unexpected(std::string("answer ") + AnswerName(*answer) + " for message box " +
               ButtonsName(buttons) + " " + Describe(text, caption));
    return SafeAnswer(buttons);
  }
  return *answer;
}

std::optional<std::string> ScriptedHost::InputLine(const std::string& caption,
                                                   const std::string& prompt,
                                                   const std::string& filled, int maxLength) {
  inputsAsked_.push_back(RecordedInput{caption, prompt, filled, maxLength});
  auto text = Pop(inputs_);
  if (!text) {
    Unexpected("input line " + Describe(prompt, caption) + " with no queued input");
    return std::nullopt;
  }
  // This is the inner optional, so a queued cancel goes back to the caller as std::nullopt without
  // a report.
  return *text;
}

std::optional<std::string> ScriptedHost::ChooseOpenFile(const std::string& caption,
                                                        const std::string& pattern) {
  auto name = Pop(openFiles_);
  if (!name) {
    Unexpected("open-file dialog " + Describe(pattern, caption) + " with no queued name");
    return std::nullopt;
  }
  return *name;
}

std::optional<std::string> ScriptedHost::ChooseSaveFile(const std::string& caption,
                                                        const std::string& pattern,
                                                        const std::string& suggestion) {
  saveDialogs_.push_back({caption, pattern, suggestion});
  auto name = Pop(saveFiles_);
  if (!name) {
    Unexpected("save-file dialog " + Describe(pattern, caption) + " with no queued name");
    return std::nullopt;
  }
  // A queued cancel has to leave here, since the next line dereferences the name itself.
  if (!*name) return std::nullopt;
  return WithSaveEnding(**name, pattern);
}

// The caller's font is overwritten only when a font was queued; a cancel or an empty queue leaves
// it as it was.
bool ScriptedHost::ChooseFont(LogFont& font) {
  auto chosen = Pop(fonts_);
  if (!chosen) {
    Unexpected("font dialog with no queued font");
    return false;
  }
  if (!*chosen) return false;
  font = **chosen;
  return true;
}

bool ScriptedHost::ChooseColour(const std::string&, uint32_t& colour) {
  auto chosen = Pop(colours_);
  if (!chosen) {
    Unexpected("colour dialog with no queued colour");
    return false;
  }
  if (!*chosen) return false;
  colour = **chosen;
  return true;
}

int ScriptedHost::BeginWait() {
  // Returns the depth before this call: 0 for the outermost wait, 1 for one nested in it.
  return waitDepth_++;
}

void ScriptedHost::EndWait(int) {
  // A surplus call is reported and leaves the depth at 0, so the count never goes negative. The
  // argument is ignored; only the number of calls matters.
  if (waitDepth_ <= 0) {
    Unexpected("EndWait without BeginWait");
    return;
  }
  --waitDepth_;
}

int ScriptedHost::RunModal(ModalDialog& dialog) {
  auto script = Pop(dialogs_);
  if (!script) {
    Unexpected("dialog " + dialog.DialogName() + " with no queued script");
    // The same id as kIdCancel, so an unscripted dialog counts as cancelled.
    return 2;
  }
  // An empty function can be queued and must not be called; it cancels the dialog without a
  // report.
  if (!*script) return 2;
  // The script has already left the queue, so a dialog opened while it runs takes the next one.
  return (*script)(dialog);
}

}  // namespace platform
