// The axes, print and settings tabs and the background dialog on the real windows, and the main
// window's copy, save and ASCII commands.
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "dokument/lektion.h"
#include "engine/fkt.h"
#include "fenstertest.h"
#include "mainwindow/formplot.h"
#include "panel/formstrg.h"
#include "panel/paramgrid.h"
#include "panel/punktgrid.h"
#include "panel/realedit.h"
#include "panel/tabachsen.h"
#include "panel/tabdrucken.h"
#include "panel/tabeinstellungen.h"
#include "panel/termgrid.h"
#include "view/terme.h"
#include "widgets/graphikbox.h"
#include "widgets/okrightdlg.h"

namespace {

// Each test starts with empty settings, an 800 x 600 window without focus and a drawn picture. The
// settings are cleared again afterwards, since some tests store switches there that would
// otherwise carry into later tests.
class Seiten : public Fenstertest {
protected:
    void SetUp() override {
        QSettings().clear();
        ASSERT_NO_FATAL_FAILURE(Oeffnen({800, 600}, Fokus::Keiner));
        plot->Zeichnen(true);
    }
    void TearDown() override {
        // The base teardown runs first, so anything written while the windows close is removed as
        // well.
        Fenstertest::TearDown();
        QSettings().clear();
    }

    // Invalid input is marked by the dynamic property "falsch"; an unset property reads false.
    static bool Rot(const QWidget* feld) { return feld->property("falsch").toBool(); }

    QTemporaryDir ordner;
};

}  // namespace

TEST_F(Seiten, AchsenfelderSchreibenDenBereich) {
    TTabAchsen& a = *strg->Achsen;
    strg->ZeigeSeite("Achsen");
    // Setting the text is enough, because the field writes the document at once; the comma is read
    // as a decimal point.
    a.XMaxEdit->setText("1,5");
    EXPECT_EQ(static_cast<double>(dok.A.xMax), 1.5);
    const Extended vorher = dok.A.xMax;
    // Text that is not a plain number is refused: the field turns red and xMax keeps its value.
    a.XMaxEdit->setText("pi/4");
    EXPECT_TRUE(Rot(a.XMaxEdit));
    EXPECT_EQ(dok.A.xMax, vorher);
    // An empty range is not stored, and the field that made it so turns red.
    a.XMinEdit->setText("3");
    a.XMaxEdit->setText("2");
    EXPECT_TRUE(Rot(a.XMaxEdit));
    EXPECT_EQ(dok.A.xMax, vorher);
    // With 3..4 the range is valid again, and both fields' values land in the document.
    a.XMaxEdit->setText("4");
    EXPECT_FALSE(Rot(a.XMaxEdit));
    EXPECT_EQ(static_cast<double>(dok.A.xMin), 3);
    EXPECT_EQ(static_cast<double>(dok.A.xMax), 4);
    // 2.5 is not taken as a count of subdivisions, so xsub stays 0.
    a.ReSubx->setText("2.5");
    EXPECT_EQ(dok.A.xsub, 0);
    a.ReSuby->setText("4");
    EXPECT_EQ(dok.A.ysub, 4);
    a.Editytext->setText("Weg");
    EXPECT_EQ(dok.yBezeichnung, "Weg");
    a.YAbstEdit->setText("0,5");
    EXPECT_EQ(static_cast<double>(dok.A.yAbst), 0.5);
}

TEST_F(Seiten, BereichsfeldBetretenSchaltetNormierenAus) {
    // The tab must be shown so that the focus change below reaches the field; processEvents
    // delivers it.
    strg->show();
    strg->ZeigeSeite("Achsen");
    TTabAchsen& a = *strg->Achsen;
    ASSERT_TRUE(dok.Modenormieren);
    EXPECT_TRUE(a.Checknormieren->isChecked());
    a.yMaxedit->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(a.Checknormieren->isChecked());
    EXPECT_FALSE(dok.Modenormieren);
    a.CBlogx->setChecked(true);
    EXPECT_TRUE(dok.modelogx);
}

TEST_F(Seiten, BereicheinfZeigtDenBereichNachDemZoom) {
    // Zoom changes the range from outside the tab; the fields follow once the events are
    // processed.
    plot->Zoom(true, true, true);
    QApplication::processEvents();
    EXPECT_EQ(strg->Achsen->xAbstEdit->text(), "0.5");
    EXPECT_EQ(strg->Achsen->XMinEdit->text().toStdString(), "-1.96453125");
    // Writing the fields does not round the range to their nine digits.
    EXPECT_FALSE(Rot(strg->Achsen->XMinEdit));
}

TEST_F(Seiten, UeberlagerungsstifteAusDerListe) {
    TTabAchsen& a = *strg->Achsen;
    // Nine pens are in the list; as the checks below show, row 0 is the axes' pen and row 3 the
    // tangent's.
    ASSERT_EQ(a.ListBox1->count(), 9);
    EXPECT_EQ(a.ListBox1->item(7)->text(), "Steigungsdreieck");
    // A pen change shows at once: the picture is rebuilt without the axes.
    plot->Zeichnen(true);
    const QImage vorher = plot->GB->Schaubild;
    a.ListBox1->setCurrentRow(0);
    // A width of 0 is kept as given.
    a.StiftBreite(0);
    EXPECT_EQ(dok.KSAchsen.width, 0);
    EXPECT_FALSE(plot->GB->Bneu);
    EXPECT_NE(plot->GB->Schaubild, vorher);
    a.ListBox1->setCurrentRow(3);
    a.StiftStil(1);
    a.StiftFarbe(Qt::red);
    EXPECT_EQ(dok.tangente.mypen.style, TStiftstil::psDash);
    // Red is stored as 0x0000FF, with red in the lowest byte.
    EXPECT_EQ(dok.tangente.mypen.color, 0x0000FFu);
    // With nothing selected only the rebuild is marked.
    a.ListBox1->setCurrentRow(-1);
    a.StiftBreite(5);
    // With no row selected, the tangent keeps its width of 1.
    EXPECT_EQ(dok.tangente.mypen.width, 1);
}

TEST(Druckgroesse, AusBildschirmgroesseUndPapier) {
    struct Fall {
        TDruckart art;
        Extended faktor;
        int breite, hoehe;
        bool passt;
    };
    // The paper is 2000 x 2870 in tenths of a millimetre. Worked: 800 px at 96 per inch are 8.33
    // in = 211.7 mm, giving 2117, and 600 px give 1588. The factor counts only for Zoomfaktor:
    // Original with 7 still gives 2117, 2 doubles both sides, 0.5 gives 1059 x 794, and 10^30
    // stops at 10^9.
    const Fall faelle[] = {
        {TDruckart::Original, 7, 2117, 1588, false},  // 21.2 cm do not fit 20 cm
        {TDruckart::Papier, 1, 2000, 1500, true},
        {TDruckart::Zoomfaktor, 2, 4234, 3176, false},
        {TDruckart::Zoomfaktor, 0.5L, 1059, 794, true},
        {TDruckart::Zoomfaktor, 1e30L, 1000000000, 1000000000, false},
    };
    for (const Fall& f : faelle) {
        const TDruckmass m = Druckgroesse(f.art, f.faktor, 800, 600, 96, 2000, 2870);
        EXPECT_EQ(m.breite, f.breite) << static_cast<double>(f.faktor);
        EXPECT_EQ(m.hoehe, f.hoehe) << static_cast<double>(f.faktor);
        EXPECT_EQ(m.passt, f.passt) << static_cast<double>(f.faktor);
    }
    // A paper narrower than the picture is tall: the height decides.
    const TDruckmass quer = Druckgroesse(TDruckart::Papier, 1, 800, 600, 96, 2870, 1000);
    EXPECT_EQ(quer.hoehe, 1000);
    EXPECT_EQ(quer.breite, 1333);
}

TEST_F(Seiten, DruckseiteRechnetFragtUndDruckt) {
    plot->GB->resize(800, 600);
    plot->GB->pixelsperinch = 96;
    TTabDrucken& d = *strg->Druckseite;
    // Without a printer there is nothing to compute the sizes for.
    ASSERT_TRUE(d.DruckerDa());
    d.papierbreite = 2000;
    d.papierhoehe = 2870;
    // Buttonmaxi fits the paper width: 2000 and 1500 tenths show as 20.0 and 15.0 cm.
    d.Buttonmaxi->setChecked(true);
    EXPECT_EQ(d.LabelBreite->text(), " 20.0 cm");
    EXPECT_EQ(d.LabelHoehe->text(), " 15.0 cm");
    EXPECT_TRUE(d.Labelpasst->text().isEmpty());
    d.Buttonoriginal->setChecked(true);
    EXPECT_EQ(d.LabelBreite->text(), " 21.2 cm");
    EXPECT_EQ(d.LabelHoehe->text(), " 15.9 cm");
    EXPECT_EQ(d.druckbreite, 2117);

    std::vector<std::pair<QString, bool>> fragen;
    std::vector<QString> meldungen;
    // Answering no stops the print after the question.
    d.Frage = [&](const QString& t, bool jaNein) {
        fragen.emplace_back(t, jaNein);
        return false;
    };
    d.Meldung = [&](const QString& t) { meldungen.push_back(t); };
    d.ButtonVergroessert->setChecked(true);
    EXPECT_FALSE(d.Vergroesserung->isHidden());
    d.RealVergroessern->setText("2");
    // The label breaks lines with \n, while the question below uses \r\n.
    EXPECT_EQ(
        d.Labelpasst->text(),
        "Schaubild ist zu gross für das Papier\nkleinere Vergrößerung oder Querformat\n(Einrichten) wählen")
        << "each line starts at the margin";
    d.BuDruckClick();
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(fragen[0].first, "Schaubild passt nicht auf das Papier\r\nTrotzdem drucken?");
    // true means the question is asked with yes and no.
    EXPECT_TRUE(fragen[0].second);
    // A factor of zero is refused; one of 10^30 cannot be printed at all.
    d.RealVergroessern->setText("0");
    // Zero is refused in the field. 10^30 is accepted there, but that picture cannot be printed at
    // all, so the label's text comes as a message and no question is asked.
    EXPECT_TRUE(d.RealVergroessern->property("falsch").toBool());
    d.RealVergroessern->setText("1e30");
    d.BuDruckClick();
    EXPECT_EQ(fragen.size(), 1u);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0], d.Labelpasst->text());

    // Half size fits: asked with OK/Cancel, printed into the chosen PDF file.
    d.RealVergroessern->setText("0.5");
    EXPECT_TRUE(d.Labelpasst->text().isEmpty());
    const QString datei = ordner.filePath("druck.pdf");
    d.Drucker().setOutputFormat(QPrinter::PdfFormat);
    // With PDF output and an empty file name, the tab asks Dateiwahl for a name; returning true
    // goes on with the print.
    d.Drucker().setOutputFileName(QString());
    d.Dateiwahl = [&](QPrinter& p) {
        p.setOutputFileName(datei);
        return true;
    };
    d.Frage = [&](const QString& t, bool jaNein) {
        fragen.emplace_back(t, jaNein);
        return true;
    };
    bool gedruckt = false;
    QObject::connect(&d, &TTabDrucken::gedruckt, [&] { gedruckt = true; });
    d.BuDruckClick();
    EXPECT_EQ(fragen.back().first, "Wollen Sie jetzt drucken?");
    EXPECT_TRUE(gedruckt);
    EXPECT_GT(QFileInfo(datei).size(), 500);
    // After the print, the graph box draws for the screen again.
    EXPECT_EQ(plot->GB->medium, TMedium::Bildschirm);
}

TEST_F(Seiten, DezimalschritteRastenDasKreuzEin) {
    TTabEinstellungen& e = *strg->Einstellungen;
    EXPECT_TRUE(e.checkdezimal->isChecked());
    EXPECT_TRUE(dok.modedezimal);
    e.checkdezimal->setChecked(false);
    EXPECT_FALSE(dok.modedezimal);
    plot->GB->KreuzX = 0.4372L;
    plot->GB->KreuzY = -1.2345L;
    // Worked: ticking the box snaps the cross to tenths, 0.4372 to 0.4 and -1.2345 to -1.2.
    e.checkdezimal->setChecked(true);
    EXPECT_NEAR(static_cast<double>(plot->GB->KreuzX), 0.4, 1e-15);
    EXPECT_NEAR(static_cast<double>(plot->GB->KreuzY), -1.2, 1e-15);
    // The arrow keys then step a tenth of the grid spacing.
    plot->GB->setFocus();
    // One step right from 0.4 lands on 0.5.
    QTest::keyClick(plot->GB, Qt::Key_Right);
    EXPECT_NEAR(static_cast<double>(plot->GB->KreuzX), 0.5, 1e-12);
}

TEST_F(Seiten, EinstellungenUeberlebenDenNeustart) {
    TTabEinstellungen& e = *strg->Einstellungen;
    e.SchwarzBox->setChecked(true);
    EXPECT_TRUE(dok.ModeSchwarz);
    e.CBPunktverb->setChecked(true);
    e.checkdezimal->setChecked(false);
    e.CBDemo->setChecked(true);
    // The demo box sets the term grid's font to 30 pixels.
    EXPECT_EQ(strg->TermGrid->font().pixelSize(), 30);
    e.VerfolgeBox->setChecked(false);
    EXPECT_FALSE(dok.ModeVerfolge);

    TTerme neu;
    TFkt fkt2;
    // A second window and tab built afterwards read the switches the first one stored.
    TFormPlot plot2(neu, fkt2);
    TTabEinstellungen zweite(plot2, neu);
    EXPECT_TRUE(zweite.SchwarzBox->isChecked());
    EXPECT_TRUE(neu.ModeSchwarz);
    EXPECT_TRUE(neu.modepunkte);
    EXPECT_FALSE(neu.modedezimal);
    EXPECT_FALSE(neu.ModeVerfolge);
    EXPECT_TRUE(zweite.CBDemo->isChecked());

    // A document reset (as reading a file does) keeps the user's own switches.
    dok.neu();
    EXPECT_FALSE(dok.ModeSchwarz);
    // Entering the print tab after the reset writes the stored switches back into the document.
    // ModeVerfolge is true afterwards and its box follows the document.
    strg->tabdruckenEnter();
    EXPECT_TRUE(dok.ModeSchwarz);
    EXPECT_TRUE(dok.modepunkte);
    EXPECT_TRUE(dok.ModeVerfolge);
    EXPECT_TRUE(e.VerfolgeBox->isChecked());
}

TEST_F(Seiten, DemoschriftGiltNachDemNeustartInAllenGrids) {
    strg->Einstellungen->CBDemo->setChecked(true);
    TTerme neu;
    TFkt fkt2;
    TLektion lektion2(neu, fkt2);
    TFormPlot plot2(neu, fkt2);
    // strg2 has plot2 as its parent and is destroyed with it.
    auto* strg2 = new TFormStrg(plot2, lektion2, &plot2);
    plot2.setSteuerung(strg2);
    ASSERT_TRUE(strg2->Einstellungen->CBDemo->isChecked());
    const QTableView* grids[] = {strg2->TermGrid, strg2->PunktGrid, strg2->paramGrid};
    for (const QTableView* grid : grids)
        EXPECT_EQ(grid->font().pixelSize(), 30) << grid->objectName().toStdString();
    // The row height is the font's height plus 8 pixels.
    EXPECT_EQ(strg2->TermGrid->verticalHeader()->defaultSectionSize(),
              QFontMetrics(strg2->TermGrid->font()).height() + 8);
}

TEST_F(Seiten, HintergrunddialogOkAbbrechenLoeschen) {
    const QString datei = ordner.filePath("bild.jpg");
    // The test picture is 800 x 600, that is 4:3.
    QImage bild(800, 600, QImage::Format_RGB32);
    bild.fill(Qt::green);
    ASSERT_TRUE(bild.save(datei));
    THintergrund& h = plot->GB->Hintergrund;
    std::vector<QString> meldungen;

    {
        // Open, fit the height to the picture, OK: the graph's picture takes it.
        TOKRightDlg dlg(h, strg);
        dlg.Meldung = [&](const QString& t) { meldungen.push_back(t); };
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
        EXPECT_EQ(dlg.Edit1->text(), "-5");
        dlg.Oeffne(datei);
        EXPECT_EQ(dlg.LabelBreite->text(), "100");
        EXPECT_EQ(dlg.LabelHoehe->text(), "75");
        // Opening a file only loads the picture into the dialog.
        EXPECT_FALSE(h.HatBild()) << "only OK applies";
        dlg.Edit1->setText("-4");
        dlg.Edit2->setText("3");
        dlg.Edit3->setText("4");
        // Worked: the corners x = -4..4 span 8 units; at 4:3 the height is 6, so from a top of 3
        // the bottom is 3 - 6 = -3.
        QTest::mouseClick(dlg.Anpassen, Qt::LeftButton);
        EXPECT_EQ(dlg.Edit4->text(), "-3");
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
        EXPECT_TRUE(meldungen.empty());
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(h.name(), datei.toStdString());
        // The corners are stored in the order of Edit1 to Edit4.
        EXPECT_EQ(h.getKoords(), "-4; 3; 4; -3");
    }
    {
        // Wrong corners: the message, the dialog stays, nothing changes.
        TOKRightDlg dlg(h, strg);
        dlg.Meldung = [&](const QString& t) { meldungen.push_back(t); };
        dlg.show();
        dlg.Edit2->setText("oben");
        // "oben" is not a number, so OK shows the message and keeps the dialog open.
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0], "da ist noch was falsch");
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(h.getKoords(), "-4; 3; 4; -3");
        // Closed without OK (Escape): nothing changes.
        dlg.Edit1->setText("-1");
        // Escape closes the dialog without applying the edited Edit1.
        QTest::keyClick(&dlg, Qt::Key_Escape);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(h.getKoords(), "-4; 3; 4; -3");
        EXPECT_TRUE(h.HatBild());
    }
    {
        // A file that is no picture: the message, nothing taken.
        const QString text = ordner.filePath("text.jpg");
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("kein Bild");
        f.close();
        TOKRightDlg dlg(h, strg);
        dlg.Meldung = [&](const QString& t) { meldungen.push_back(t); };
        // A file with a picture extension but no picture data gives the second message, and Edit5
        // keeps the earlier file name.
        dlg.Oeffne(text);
        EXPECT_EQ(meldungen.size(), 2u);
        EXPECT_EQ(dlg.Edit5->text(), datei);
        // "Löschen" clears the background and closes.
        dlg.show();
        QTest::mouseClick(dlg.Loeschen, Qt::LeftButton);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_FALSE(h.HatBild());
        // Without a background, the name is empty.
        EXPECT_EQ(h.name(), "");
    }
    {
        // "Anpassen" without a picture does nothing.
        TOKRightDlg dlg(h, strg);
        // With no picture loaded, Edit4 keeps the value the dialog shows on opening.
        QTest::mouseClick(dlg.Anpassen, Qt::LeftButton);
        EXPECT_EQ(dlg.Edit4->text(), "-3");
    }
}

TEST_F(Seiten, KopierenHaeltDasKreuzSpeichernNicht) {
    strg->termneu2("x", 1);
    dok.ModeSpur = true;
    plot->GB->KreuzX = 1;
    plot->Zeichnen(true);
    // With ModeSpur on and the cross at x = 1, the copy carries the cross, so it differs from the
    // cached picture.
    plot->EditCopy1->trigger();
    const QImage kopie = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(kopie.isNull());
    EXPECT_NE(kopie, plot->GB->Schaubild.convertToFormat(QImage::Format_RGB32));

    // No extension: the chosen filter's; the file holds the cached picture without the cross.
    ASSERT_TRUE(plot->BildSpeichernAls(ordner.filePath("bild"), "PNG (*.png)"));
    const QImage datei = QImage(ordner.filePath("bild.png")).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(datei, plot->GB->Schaubild.convertToFormat(QImage::Format_RGB32));
    EXPECT_NE(datei, kopie);
    // A given extension wins over the filter: the SVG file is written even though JPeg is chosen.
    ASSERT_TRUE(plot->BildSpeichernAls(ordner.filePath("bild.svg"), "JPeg (*.jpg)"));
    EXPECT_TRUE(QFileInfo::exists(ordner.filePath("bild.svg")));
    // gif is refused and a missing folder fails; these two give the two messages counted below.
    EXPECT_FALSE(plot->BildSpeichernAls(ordner.filePath("bild.gif"), "JPeg (*.jpg)"));
    EXPECT_FALSE(plot->BildSpeichernAls(ordner.filePath("fehlt/bild.png"), "JPeg (*.jpg)"));
    EXPECT_EQ(meldungen.size(), 2);
}

TEST_F(Seiten, AsciiPlotInDieZwischenablageUndMenues) {
    strg->termneu2("x", 1);
    // The ASCII command puts the plot on the clipboard; row 2 is empty, so nothing follows "i:".
    plot->ascii->trigger();
    const QString text = QApplication::clipboard()->text();
    EXPECT_TRUE(text.startsWith("e: x\r\ni: \r\nxMin= ")) << text.left(40).toStdString();
    EXPECT_TRUE(text.endsWith("\r\n"));
    QStringList menues;
    for (QAction* a : plot->menuBar()->actions()) menues << a->text();
    EXPECT_TRUE(menues.contains("&Bearbeiten"));
    // Ctrl+P is the print shortcut.
    EXPECT_EQ(plot->Drucken->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
}

TEST_F(Seiten, TimerintervallNullWirdAbgewiesen) {
    plot->Timer->setInterval(1000);
    // An interval of 0 turns the field red and leaves the timer at 1000 ms.
    strg->RealEdittimer->setText("0");
    EXPECT_TRUE(Rot(strg->RealEdittimer));
    EXPECT_EQ(plot->Timer->interval(), 1000);
    strg->RealEdittimer->setText("250");
    EXPECT_FALSE(Rot(strg->RealEdittimer));
    EXPECT_EQ(plot->Timer->interval(), 250);
}

TEST_F(Seiten, PdfUndSvgInOriginalgroesseHabenEinenZentimeterJeEinheit) {
    // The screen shows one unit per centimetre; the vector files keep that scale on paper.
    strg->termneu2("x^2-2", 1);
    // EinszuEins sets one unit per centimetre on screen, so the range widths in units are the
    // picture's size in cm.
    plot->GB->EinszuEins();
    plot->Zeichnen(true);
    // With Buttonoriginal the files keep the screen's size.
    strg->Druckseite->Buttonoriginal->setChecked(true);
    const double breiteCm = static_cast<double>(dok.A.xMax - dok.A.xMin);
    const double hoeheCm = static_cast<double>(dok.A.yMax - dok.A.yMin);

    ASSERT_TRUE(plot->BildSpeichernAls(ordner.filePath("bild.pdf"), "PNG (*.png)"));
    QFile pdf(ordner.filePath("bild.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QString inhalt = QString::fromLatin1(pdf.readAll());
    const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    const QRegularExpressionMatch m = box.match(inhalt);
    ASSERT_TRUE(m.hasMatch());
    // PDF points are 1/72 inch, so points · 2.54 / 72 gives centimetres.
    EXPECT_NEAR(m.captured(1).toDouble() * 2.54 / 72, breiteCm, 0.05);
    EXPECT_NEAR(m.captured(2).toDouble() * 2.54 / 72, hoeheCm, 0.05);

    ASSERT_TRUE(plot->BildSpeichernAls(ordner.filePath("bild.svg"), "PNG (*.png)"));
    QFile svg(ordner.filePath("bild.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(svg.readAll());
    const QRegularExpressionMatch mm =
        QRegularExpression(QStringLiteral("width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\"")).match(text);
    ASSERT_TRUE(mm.hasMatch()) << text.left(400).toStdString();
    // The SVG states its size in millimetres, so dividing by 10 gives centimetres.
    EXPECT_NEAR(mm.captured(1).toDouble() / 10, breiteCm, 0.05);
    EXPECT_NEAR(mm.captured(2).toDouble() / 10, hoeheCm, 0.05);
    EXPECT_TRUE(meldungen.empty());
}
