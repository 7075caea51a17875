#include "bit_btn.h"

namespace balance::ui {

BitBtn::BitBtn(QWidget* parent)
    : QPushButton(QIcon(QStringLiteral(":/check.png")), QStringLiteral("OK"), parent) {
    setIconSize({18, 18});
    setDefault(true);
}

} // namespace balance::ui
