#include "app/window/key_selector.h"

#include "keys/key_map.h"

#include <QComboBox>
#include <QLineEdit>

void Attach_Key_Choices(QComboBox* box) {
    // The keyboard screen selects each direction's default key whenever it opens.
    box->addItems(KeyChoices);
    box->lineEdit()->setMaxLength(1);

    const auto settle = [box](const QString& typed) {
        const int index = KeyChoices.indexOf(typed.toUpper());
        if (index >= 0)
            box->setCurrentIndex(index);
        // Reselecting rewrites the text even when the index does not change.
        box->setEditText(box->itemText(box->currentIndex()));
    };
    QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box, [settle](const QString& text) {
        if (!text.isEmpty())
            settle(text);
    });
    QObject::connect(box->lineEdit(), &QLineEdit::editingFinished, box,
                     [settle, box] { settle(box->lineEdit()->text()); });
}
