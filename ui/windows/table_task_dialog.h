#pragma once
// What the dialogs of the table's further tasks share ("Восстановить таблицу
// баланса…", "Модель международной торговли…"): a titled dialog with a close
// button, buttons whose clicks run inside the fault boundary, a line that
// says what stops the task, and its steps as the task's report words them.

#include "report_document.h"

#include <QDialog>

#include <functional>
#include <string>

class QDialogButtonBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace balance::ui {

class TableTaskDialog : public QDialog {
public:
    // Shown the first time at the size its tables take, so that it opens
    // centred on its parent and within the screen.
    void setVisible(bool visible) override;

protected:
    TableTaskDialog(QWidget* parent, const QString& title);

    // A line for what stops the task, hidden while nothing does.
    QLabel* MakeProblemLine();
    // The steps, read only, in the fixed font the report's tables line up in;
    // screen readers read it by `name`.
    QPlainTextEdit* MakeStepsView(const QString& name);
    // "Закрыть", which closes the dialog.
    QDialogButtonBox* MakeCloseButtons();
    // Each click of `button` runs `handler` inside the fault boundary.
    void OnClick(QPushButton* button, std::function<void()> handler);

private:
    bool sized_ = false;
};

// The blocks that `kept` takes (every block where it is empty) of the
// report's sections whose heading `isSteps` takes, as plain text.
QString StepsText(const report::Document& report,
                  const std::function<bool(const std::string&)>& isSteps,
                  const std::function<bool(const report::Block&)>& kept = {});

} // namespace balance::ui
