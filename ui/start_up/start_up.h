#pragma once
// The program's start-up: the splash window for its interval, then the four
// windows in the order Form2, Form3, Form1, Form4, Form2 being the main
// window; Form1's creation asks for the sector count and shows Form2. With a
// task file on the command line, the table window opens with that task
// instead, once the windows are joined.

#include <chrono>

namespace balance::ui {

class Application;

inline constexpr std::chrono::milliseconds kSplashInterval{5000};

// Sets the application's title and look.
void PrepareApplication(Application& app);
// Shows the splash, sets the application's icon, waits on the splash's timer,
// creates the windows, destroys the splash.
void StartUp(Application& app, std::chrono::milliseconds splashInterval);

} // namespace balance::ui
