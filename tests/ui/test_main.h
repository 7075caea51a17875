#pragma once
// main() of a window test: the program's application object with its look,
// then the test class.

#include "application.h"
#include "start_up.h"

#include <QTest>

#define BALANCE_UI_TEST_MAIN(TestClass)                                                            \
    int main(int argc, char** argv) {                                                              \
        balance::ui::Application app(argc, argv);                                                  \
        balance::ui::PrepareApplication(app);                                                      \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
