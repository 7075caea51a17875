// Leontief balance: the static input-output model for 2 to 5 sectors.
#include "application.h"
#include "start_up.h"

int main(int argc, char** argv) {
    balance::ui::Application app(argc, argv);
    balance::ui::PrepareApplication(app);
    balance::ui::StartUp(app, balance::ui::kSplashInterval);
    return app.Run();
}
