#pragma once
// main() of a window test: the program's application object with its look,
// a watchdog against dialogs nobody answers, then the test class.

#include "application.h"
#include "start_up.h"

#include <QTest>

namespace balance::ui::test {
// Fails the running test and closes a modal dialog that stays open unanswered.
void InstallModalWatchdog();
} // namespace balance::ui::test

#define BALANCE_UI_TEST_MAIN(TestClass)                                                           \
    int main(int argc, char** argv) {                                                             \
        balance::ui::Application app(argc, argv);                                                 \
        balance::ui::PrepareApplication(app);                                                     \
        balance::ui::test::InstallModalWatchdog();                                                \
        TestClass test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                   \
    }
