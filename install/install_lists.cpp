#include "install/install_lists.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

namespace {

const QString FormResource = QStringLiteral(":/install_lists/options_screen.ui");

// Reads the rest of the element just started and returns the text of its <string> child.
QString stringChildOf(QXmlStreamReader& xml) {
    QString text;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"string")
            text = xml.readElementText();
        else
            xml.skipCurrentElement();
    }
    return text;
}

// Reads the rest of a widget (or a list item) and returns the text of its "text" property.
QString textPropertyOf(QXmlStreamReader& xml) {
    QString text;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"property" && xml.attributes().value(QLatin1String("name")) == u"text")
            text = stringChildOf(xml);
        else
            xml.skipCurrentElement();
    }
    return text;
}

// Reads the rest of a list widget: its rows are
// <item><property name="text"><string>NAME</string></property></item>.
QStringList itemsOf(QXmlStreamReader& xml) {
    QStringList items;
    while (xml.readNextStartElement()) {
        if (xml.name() == u"item")
            items << textPropertyOf(xml);
        else
            xml.skipCurrentElement();
    }
    return items;
}

// What the install takes from the form: the items of every list widget by widget name, and
// the text the folder's edit box starts with.
struct FormContents {
    QHash<QString, QStringList> lists;
    QString folderText;
};

FormContents contentsOf(QXmlStreamReader& xml) {
    FormContents contents;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != u"widget")
            continue;
        const auto widgetClass = xml.attributes().value(QLatin1String("class"));
        const QString name = xml.attributes().value(QLatin1String("name")).toString();
        if (widgetClass == u"QListWidget")
            contents.lists.insert(name, itemsOf(xml));
        else if (widgetClass == u"QLineEdit" && name == u"Edit1")
            contents.folderText = textPropertyOf(xml);
    }
    return contents;
}

InstallLists readForm() {
    QFile form(FormResource);
    if (!form.open(QIODevice::ReadOnly))
        qFatal("install lists: the form definition %s is not in the program",
               qPrintable(FormResource));
    QXmlStreamReader xml(&form);
    const FormContents contents = contentsOf(xml);
    const QHash<QString, QStringList>& lists = contents.lists;
    if (xml.hasError())
        qFatal("install lists: the form definition does not read: %s",
               qPrintable(xml.errorString()));
    const auto list = [&lists](const char* name) {
        const QStringList items = lists.value(QLatin1String(name));
        if (items.isEmpty() || items.contains(QString()))
            qFatal("install lists: %s of the form definition is empty or has an empty item", name);
        return items;
    };
    if (contents.folderText.isEmpty())
        qFatal("install lists: Edit1 of the form definition has no folder text");
    return {list("ListBox1"), list("ListBox3"), list("ListBox2"), contents.folderText};
}

} // namespace

const InstallLists& Install_Lists() {
    static const InstallLists lists = [] {
        // The resource lives in a static library, so nothing registers it before this.
        Q_INIT_RESOURCE(install_lists);
        return readForm();
    }();
    return lists;
}
