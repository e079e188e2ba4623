#pragma once

#include "install/install_run.h"

namespace Ui {
class OptionsScreen;
}

// What the options screen asks the install run to do: the folder and size as they stand, and
// the file lists the form definition carries (Install_Lists, the same lists the removal reads).
InstallRequest Install_Request_From_Form(const Ui::OptionsScreen& form);
