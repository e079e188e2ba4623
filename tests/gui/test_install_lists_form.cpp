#include "form_fixture.h"
#include "install/install_lists.h"

#include <QtTest>

namespace {
QStringList itemsOf(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}
} // namespace

// Install_Lists reads the form definition without widgets; the list boxes the window builds
// from the same definition must hold the same names.
class TestInstallListsForm : public QObject {
    Q_OBJECT
private slots:
    void listsMatchTheFormsListBoxes() {
        FormFixture f;
        TForm1& window = f.create();
        window.buildScreens();
        const Ui::OptionsScreen& form = window.ui;
        const InstallLists& lists = Install_Lists();
        QCOMPARE(lists.core, itemsOf(form.ListBox1));
        QCOMPARE(lists.music, itemsOf(form.ListBox2));
        QCOMPARE(lists.video, itemsOf(form.ListBox3));
    }
};

QTEST_MAIN(TestInstallListsForm)
#include "test_install_lists_form.moc"
