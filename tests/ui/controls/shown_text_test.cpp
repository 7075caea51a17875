// The shown part of a long text: whole up to the limit, else its leading
// characters and "…", never half of a surrogate pair.

#include "shown_text.h"

#include <QTest>

using namespace balance::ui;

class ShownTextTest : public QObject {
    Q_OBJECT

private slots:
    void shownText_data() {
        const QString pair = QString::fromUcs4(U"\U0001F600"); // two UTF-16 units
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("at the limit") << QStringLiteral("abcd") << QStringLiteral("abcd");
        QTest::newRow("one beyond") << QStringLiteral("abcde") << QStringLiteral("abcd…");
        QTest::newRow("pair at the limit")
            << QStringLiteral("ab") + pair << QStringLiteral("ab") + pair;
        QTest::newRow("pair across the limit")
            << QStringLiteral("abc") + pair << QStringLiteral("abc…");
        QTest::newRow("pair before the limit") << QStringLiteral("a") + pair + QStringLiteral("bc")
                                               << QStringLiteral("a") + pair + QStringLiteral("b…");
    }
    void shownText() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(ShownText(text, 4), shown);
    }
};

QTEST_APPLESS_MAIN(ShownTextTest)
#include "shown_text_test.moc"
