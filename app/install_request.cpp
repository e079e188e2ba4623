/*
 * Copies what the user entered in the form into an InstallRequest.
 */
#include "app/install_request.h"

#include "ui_tform1.h"

namespace {
QStringList itemsOf(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}
} // namespace

// The members are filled by position, and swapped lists would still compile: keep the order
// ListBox1, ListBox3, ListBox2.
InstallRequest Install_Request_From_Form(const Ui::TForm1& form) {
    return {form.Edit1->text(), form.RadioButton2->isChecked(), itemsOf(form.ListBox1),
            itemsOf(form.ListBox3), itemsOf(form.ListBox2)};
}
