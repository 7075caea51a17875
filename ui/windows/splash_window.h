#pragma once
// Form5, the splash window shown during start-up, with the timer that ends
// the wait.

#include "form.h"

#include <chrono>

class QLabel;
class QTimer;

namespace balance::ui {

class TForm5 : public Form {
public:
    explicit TForm5(std::chrono::milliseconds interval);

    QLabel* Image1;
    QTimer* Timer1;

private:
    void Timer1Timer();
};

extern TForm5* Form5;

} // namespace balance::ui
