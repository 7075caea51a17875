/*
 * Builds a small dialog, runs it modally and reports whether it was confirmed. The text is not
 * checked, so even an empty answer can be accepted and the caller must validate it. The dialog
 * lives on the stack and owns its widgets as their parent, so all of them go when the function
 * returns.
 */
#include "input_query.h"

#include "screen_centre.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace balance::ui {

bool InputQuery(const QString& caption, const QString& prompt, const QString& accessibleName,
                QString& value) {
    QDialog dialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    dialog.setWindowTitle(caption);
    auto* label = new QLabel(prompt, &dialog);
    label->setWordWrap(true);
    auto* field = new QLineEdit(&dialog);
    field->setMaxLength(255);
    field->setAccessibleName(accessibleName);
    // A value longer than the limit is cut here, so confirming it unchanged stores the shortened
    // text.
    field->setText(value);
    field->selectAll();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    // The buttons keep their own texts whatever language Qt's dialogs speak.
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(field);
    layout->addWidget(buttons);
    // Holds the dialog at its size hint, which rules out resizing by hand; the label's minimum
    // width keeps that hint from becoming too narrow.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    dialog.setMinimumWidth(260);
    label->setMinimumWidth(236);
    KeepCentredOnShowing(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = field->text();
    return true;
}

} // namespace balance::ui
