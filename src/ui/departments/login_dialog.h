// The login dialog 140 "Passwort eingeben".
#pragma once

#include <optional>

#include "core/departments/user_file.h"
#include "widgets/dialog.h"

namespace zep {

// Edit 101 "&Name:" turns letters into capitals as they are typed; edit 102
// "&Passwort:" does not show what is typed. Both take up to 255 characters.
class TLoginDialog : public platform::THelpDialog {
 public:
  static constexpr int kNameEdit = 101;
  static constexpr int kPasswordEdit = 102;
  explicit TLoginDialog(QWidget* parent);

  // What OK took from the two edits.
  const LoginCredentials& Credentials() const { return credentials_; }

 protected:
  void OnControl(int id, platform::ControlEvent event) override;

 private:
  LoginCredentials credentials_;
};

// Shows the login dialog; empty when the user cancels.
std::optional<LoginCredentials> AskLoginCredentialsByDialog();

}  // namespace zep
