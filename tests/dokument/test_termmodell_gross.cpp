// Rows too big or too deep for the simplifier stay usable: the "Test" cell shows the value, the
// row is drawn from its text, and the cell and the drawing agree where the text cannot be
// evaluated at all.
#include <gtest/gtest.h>

#include <QString>

#include "dokument/termmodell.h"
#include "engine/fkt.h"
#include "view/terme.h"

namespace {

QString Wiederholt(const QString& teil, const QString& zwischen, int n) {
    QString s;
    for (int k = 0; k < n; ++k) {
        if (k > 0) s += zwischen;
        s += teil;
    }
    return s;
}

struct GrosseZeilen : ::testing::Test {
    TFkt fkt;
    TTerme dok;
    TTermModell modell{dok, fkt};

    const TTerm& Zeile(int r) const { return dok.Term[static_cast<std::size_t>(r)]; }
};

}  // namespace

TEST_F(GrosseZeilen, TooBigToSimplifyIsDrawnFromItsText) {
    struct Fall {
        QString zeile;
        QString test;   // at X = 1
        Extended x, y;  // a sample of the stored form
    };
    const std::vector<Fall> faelle = {
        {Wiederholt(QStringLiteral("x"), QStringLiteral("*"), 2000), QStringLiteral("1"), -1, 1},
        {QString(1000, QLatin1Char('(')) + QLatin1Char('x') + QString(1000, QLatin1Char(')')),
         QStringLiteral("1"), 0.5L, 0.5L},
        {Wiederholt(QStringLiteral("x"), QStringLiteral("+"), 1500), QStringLiteral("1500"), 2, 3000},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile.left(20).toStdString());
        modell.termneu2(f.zeile, 1);
        EXPECT_EQ(modell.Test(1).toStdString(), f.test.toStdString());
        EXPECT_FALSE(modell.Fehlerhaft(1));
        EXPECT_EQ(Zeile(1).fkt.Art, TArt::Funktion);
        Extended y = 0;
        ASSERT_TRUE(fkt.Rechne(Zeile(1).fkt, y, f.x));
        EXPECT_EQ(y, f.y);
    }
}

TEST_F(GrosseZeilen, TooDeepIsAnErrorInTheCellAndNotDrawn) {
    modell.termneu2(QString(1600, QLatin1Char('(')) + QLatin1Char('x') + QString(1600, QLatin1Char(')')), 1);
    EXPECT_EQ(modell.Test(1).toStdString(), "Allg. Fehler");
    EXPECT_TRUE(modell.Fehlerhaft(1));
    EXPECT_EQ(Zeile(1).fkt.Art, TArt::leer) << "not drawn, as the cell says";
}
