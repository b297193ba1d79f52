// The one door through which the web server's threads reach the engine.
#include "server/engine_gate.h"

#include <cstdio>

#include "core/common/journal.h"
#include "core/departments/department.h"
#include "core/departments/display_settings.h"
#include "core/departments/kind_colours.h"
#include "core/departments/user_kinds.h"
#include "core/plans/plan.h"
#include "platform/files.h"
#include "platform/text.h"

namespace server {

platform::Answer TCollectingHost::MessageBox(const std::string& text, const std::string& caption,
                                             platform::Buttons buttons, platform::Icon icon,
                                             platform::Modality) {
  messages_.push_back({platform::AnsiToUtf8(text), platform::AnsiToUtf8(caption), icon});
  switch (buttons) {
    case platform::Buttons::Ok:
      return platform::Answer::Ok;
    case platform::Buttons::OkCancel:
    case platform::Buttons::YesNoCancel:
      return platform::Answer::Cancel;
    case platform::Buttons::YesNo:
    case platform::Buttons::YesNoDefaultNo:
      return platform::Answer::No;
  }
  return platform::Answer::Cancel;
}

std::optional<std::string> TCollectingHost::InputLine(const std::string&, const std::string&,
                                                      const std::string&, int) {
  return std::nullopt;
}

std::optional<std::string> TCollectingHost::ChooseOpenFile(const std::string&, const std::string&) {
  return std::nullopt;
}

std::optional<std::string> TCollectingHost::ChooseSaveFile(const std::string&, const std::string&,
                                                           const std::string&) {
  return std::nullopt;
}

bool TCollectingHost::ChooseFont(platform::LogFont&) {
  return false;
}

int TCollectingHost::RunModal(platform::ModalDialog&) {
  return 2;  // the cancel button of every dialog
}

TEngineGate::TEngineGate(const std::string& programDirectory) {
  context_.SetProgramDirectory(programDirectory);
  context_.SetHost(&host_);
  const zep::TEngineContext::TBinding bound(context_);
  // Nobody can be asked whether to read a department while another process changes it: the
  // request is refused with the name of the one who changes it, and asked again later.
  zep::SetChangeUnderWayAnswer(zep::ChangeUnderWayAnswer::Refuse);
}

bool TEngineGate::ReadSettings(std::string& error) {
  return Run([&error](TEngineRun& run) {
    zep::ReadSymbols();
    zep::ReadKindColours();
    const bool read = !platform::FileExists(zep::UserKindFileName()) || zep::LoadUserKinds();
    for (const TEngineMessage& message : run.TakeMessages())
      error += (error.empty() ? "" : "; ") + message.Text;
    return read;
  });
}

TEngineGate::TRunScope::TRunScope(TCollectingHost& host) : host_(host) {
  host_.Take();
  // A department read by an earlier run may have been changed on disk since; every run reads
  // the departments it needs afresh. No plan is open between runs, so none refers to them.
  zep::ForgetLoadedDepartments();
}

TEngineGate::TRunScope::~TRunScope() {
  // A run that left a plan open would keep its lock until the next run; close it here and say
  // so, since it is a fault of the server.
  while (!zep::OpenPlans().empty()) {
    zep::TPlan* plan = zep::OpenPlans().back().get();
    std::fprintf(stderr, "zep serve: Plan %s blieb nach einer Anfrage offen\n",
                 plan->FileName.c_str());
    while (plan->Holders > 1) zep::ClosePlan(plan);
    zep::ClosePlan(plan);
  }
  // Messages nobody took are the engine's reports of its own (a recovered change, a stale
  // lock removed): they belong in the server's log.
  for (const TEngineMessage& message : host_.Take()) {
    std::fprintf(stderr, "zep serve: %s%s%s\n", message.Caption.c_str(),
                 message.Caption.empty() ? "" : ": ", message.Text.c_str());
  }
}

}  // namespace server
