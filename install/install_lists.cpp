#include "install/install_lists.h"

#include <QFile>
#include <QHash>
#include <QXmlStreamReader>

namespace {

const QString FormResource = QStringLiteral(":/install_lists/tform1.ui");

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

// Reads the rest of a list widget: its rows are
// <item><property name="text"><string>NAME</string></property></item>.
QStringList itemsOf(QXmlStreamReader& xml) {
    QStringList items;
    while (xml.readNextStartElement()) {
        if (xml.name() != u"item") {
            xml.skipCurrentElement();
            continue;
        }
        QString text;
        while (xml.readNextStartElement()) {
            if (xml.name() == u"property" &&
                xml.attributes().value(QLatin1String("name")) == u"text")
                text = stringChildOf(xml);
            else
                xml.skipCurrentElement();
        }
        items << text;
    }
    return items;
}

// The items of every list widget in the form, by widget name.
QHash<QString, QStringList> listItemsOf(QXmlStreamReader& xml) {
    QHash<QString, QStringList> lists;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"widget" &&
            xml.attributes().value(QLatin1String("class")) == u"QListWidget") {
            const QString name = xml.attributes().value(QLatin1String("name")).toString();
            lists.insert(name, itemsOf(xml));
        }
    }
    return lists;
}

InstallLists readForm() {
    QFile form(FormResource);
    if (!form.open(QIODevice::ReadOnly))
        qFatal("install lists: the form definition %s is not in the program",
               qPrintable(FormResource));
    QXmlStreamReader xml(&form);
    const QHash<QString, QStringList> lists = listItemsOf(xml);
    if (xml.hasError())
        qFatal("install lists: the form definition does not read: %s",
               qPrintable(xml.errorString()));
    const auto list = [&lists](const char* name) {
        const QStringList items = lists.value(QLatin1String(name));
        if (items.isEmpty() || items.contains(QString()))
            qFatal("install lists: %s of the form definition is empty or has an empty item", name);
        return items;
    };
    return {list("ListBox1"), list("ListBox3"), list("ListBox2")};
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
