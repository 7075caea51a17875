/*
 * Builds both message boxes through one helper, so a fault differs from a program error only in
 * its caption and added full stop.
 */
#include "fault_report.h"

#include "screen_centre.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace balance::ui {

QString FaultText(const QString& message) {
    // The empty test comes first because back() needs a character; a final ")" (41) is below "."
    // (46) and stays, while "7" (55) gets the stop.
    if (message.isEmpty() || message.back().unicode() <= u'.')
        return message;
    return message + u'.';
}

static void ShowMessageBox(const QString& caption, const QString& message) {
    QMessageBox box(QMessageBox::Critical, caption, message, QMessageBox::Ok);
    // Messages quote file names and fields: their text, never markup.
    box.setTextFormat(Qt::PlainText);
    // "OK" whatever language Qt's own dialogs speak.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    // Must precede exec(), whose showing of the box triggers the centring.
    KeepCentredOnShowing(&box);
    box.exec();
}

void ReportFault(const QString& message) {
    ShowMessageBox(QCoreApplication::applicationName(), FaultText(message));
}

void ReportFault(const std::exception& failure) { ReportFault(QString::fromUtf8(failure.what())); }

void ShowErrorDialog(const QString& message) { ShowMessageBox(QStringLiteral("Error"), message); }

} // namespace balance::ui
