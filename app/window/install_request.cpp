/*
 * Gathers the folder text, size choice and file lists into one install request.
 */
#include "app/window/install_request.h"

#include "install/install_lists.h"
#include "ui_options_screen.h"

// The braces fill InstallRequest by position, so the order here matters.
InstallRequest Install_Request_From_Form(const Ui::OptionsScreen& form) {
    const InstallLists& lists = Install_Lists();
    return {form.Edit1->text(),
            form.RadioButton2->isChecked(),
            lists.core,
            lists.video,
            lists.music,
            QString(),
            {}};
}
