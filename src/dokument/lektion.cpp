#include "dokument/lektion.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>
#include <QUndoCommand>

#include "engine/fkt.h"
#include "view/terme.h"

namespace {

// The rows (1, 2, ...) in which two blocks differ; a missing row counts as empty.
QList<int> Unterschiede(const QStringList& a, const QStringList& b) {
    QList<int> zeilen;
    const qsizetype n = std::max(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString x = i < a.size() ? a[i] : QString();
        const QString y = i < b.size() ? b[i] : QString();
        if (x != y) zeilen.append(static_cast<int>(i) + 1);
    }
    return zeilen;
}

}  // namespace

// ---------------------------------------------------------------- a step

// A lesson as a step keeps it. Consecutive steps share their texts (a step's "after" is the next
// one's "before"); a text of a lesson with huge lines is kept packed, so that a long history of
// such a lesson stays small.
class TGemerkterStand {
public:
    explicit TGemerkterStand(QString text) {
        if (text.size() > Packgrenze)
            gepackt_ = qCompress(text.toUtf8());
        else
            text_ = std::move(text);
    }
    QString Text() const { return gepackt_.isEmpty() ? text_ : QString::fromUtf8(qUncompress(gepackt_)); }

private:
    static constexpr qsizetype Packgrenze = 256 * 1024;
    QString text_;
    QByteArray gepackt_;
};

class TLektionsSchritt : public QUndoCommand {
public:
    TLektionsSchritt(TLektion& lektion, const QString& name, QString vorher, QString nachher,
                     TLektion::TUmfang umfang)
        : QUndoCommand(name),
          l_(lektion),
          vorher_(std::move(vorher)),
          nachher_(std::move(nachher)),
          umfang_(umfang),
          zeit_(QDateTime::currentMSecsSinceEpoch()) {}

    void undo() override { l_.Laden(vorher_.Text(), umfang_); }
    void redo() override {
        // The change itself was made before the step was pushed.
        if (erstes_) {
            erstes_ = false;
            return;
        }
        l_.Laden(nachher_.Text(), umfang_);
    }

    // A parameter dragged or the task text typed gives a row of steps; within two seconds of
    // each other they are one.
    int id() const override { return Zusammenfassbar(text()) ? 1 : -1; }
    bool mergeWith(const QUndoCommand* anderer) override {
        const auto* s = static_cast<const TLektionsSchritt*>(anderer);
        if (s->text() != text() || s->umfang_ != umfang_ || s->zeit_ - zeit_ > 2000) return false;
        nachher_ = s->nachher_;
        zeit_ = s->zeit_;
        return true;
    }

private:
    static bool Zusammenfassbar(const QString& name) {
        return name.startsWith(QLatin1String("Parameter ")) || name == QLatin1String("Aufgabentext ändern") ||
               name == QLatin1String("Bereich ändern");
    }

    TLektion& l_;
    TGemerkterStand vorher_, nachher_;
    TLektion::TUmfang umfang_;
    qint64 zeit_;
    bool erstes_ = true;
};

// ---------------------------------------------------------------- the lesson

TLektion::TLektion(TTerme& dokument, TFkt& fkt, bool mitBild, QObject* parent)
    : QObject(parent),
      Dok(dokument),
      Fk(fkt),
      Modell(dokument, fkt),
      Datei(Modell, mitBild ? &dokument.Hintergrund : nullptr) {
    // Far more than a lesson needs; the texts are small.
    Verlauf.setUndoLimit(500);
    Datei.PunkteNeuLesen = [this] { Modell.Punkte.AllePunkteNeu(); };
    connect(&Modell, &TSteuerungsModell::bildNeu, this, &TLektion::geaendert);
    // Whatever edits a row is seen here; whether it was a step is decided once the event that
    // made it is done, so that a command that changes many rows is one step.
    for (QAbstractItemModel* m :
         std::initializer_list<QAbstractItemModel*>{&Modell.Terme, &Modell.Punkte, &Modell.Parameter}) {
        connect(m, &QAbstractItemModel::dataChanged, this, &TLektion::Vormerken);
        connect(m, &QAbstractItemModel::rowsInserted, this, &TLektion::Vormerken);
        connect(m, &QAbstractItemModel::modelReset, this, &TLektion::Vormerken);
    }
    // The document as the caller made it, with the start rows: parameter t, every row read.
    Modell.Start();
    Mitnehmen();
}

TLektion::~TLektion() {
    // The commands point back to the lesson; they go first.
    Verlauf.clear();
}

void TLektion::Neu() {
    Dok.neu();
    Dok.aktuellfkt = 1;
    Modell.TermeLeeren();
    // A new lesson has plain "x" and "y" over the point list.
    Modell.Punkte.KoepfeNachNeu();
    for (std::size_t r = 1; r < Dok.Punkte.size(); ++r) {
        Dok.Punkte[r].xWert.clear();
        Dok.Punkte[r].yWert.clear();
        Dok.Punkte[r].text.clear();
    }
    Dok.Hintergrund.setname(std::string());
    Datei.NeuAnfangen();
    Modell.Parameter.AlleLeeren();
    Modell.Parameter.parameterneu2(QStringLiteral("t\t-10\t1\t10\t1"), 1);
    Fk.Parameter.aktuell = 1;
    Fk.Parameter.timer = 1;
    Dok.font = TTerme::Startschrift();
    Modell.AlleZeilenNeu();
    Modell.Punkte.AllePunkteNeu();
}

// ---------------------------------------------------------------- steps

QString TLektion::Vergleichstext(const QString& stand) {
    return TDokumentDatei::Inhalt(stand).inhalt;
}

QString TLektion::Schrittname(const QString& vorher, const QString& nachher) const {
    const TDokumentDatei::TInhalt a = TDokumentDatei::Inhalt(vorher), b = TDokumentDatei::Inhalt(nachher);
    const QList<int> terme = Unterschiede(a.terme, b.terme);
    if (terme.size() == 1) return QStringLiteral("Term %1 ändern").arg(terme[0]);
    if (!terme.isEmpty()) return QStringLiteral("Terme ändern");
    const QList<int> punkte = Unterschiede(a.punkte, b.punkte);
    if (punkte.size() == 1) return QStringLiteral("Punkt %1 ändern").arg(punkte[0]);
    if (!punkte.isEmpty()) return QStringLiteral("Punkte ändern");
    const QList<int> parameter = Unterschiede(a.parameter, b.parameter);
    if (parameter.size() == 1) {
        const int r = parameter[0];
        QString name =
            r <= b.parameter.size() ? b.parameter[r - 1].section(QLatin1Char('\t'), 0, 0) : QString();
        if (name.trimmed().isEmpty() && r <= a.parameter.size())
            name = a.parameter[r - 1].section(QLatin1Char('\t'), 0, 0);
        name = name.trimmed();
        return name.isEmpty() ? QStringLiteral("Parameter %1 ändern").arg(r)
                              : QStringLiteral("Parameter %1 ändern").arg(name);
    }
    if (!parameter.isEmpty()) return QStringLiteral("Parameter ändern");
    if (a.aufgabe != b.aufgabe) return QStringLiteral("Aufgabentext ändern");
    return QStringLiteral("Einstellungen ändern");
}

void TLektion::Schieben(const QString& name, QString vorher, QString nachher, TUmfang umfang) {
    // By value: `vorher` is often stand_ itself.
    stand_ = nachher;
    vergleich_ = Vergleichstext(nachher);
    Verlauf.push(new TLektionsSchritt(*this, name, std::move(vorher), std::move(nachher), umfang));
    emit geaendert();
    emit schrittGetan();
}

bool TLektion::Festhalten(const QString& name) {
    vorgemerkt_ = false;
    if (ruhe_ > 0 || laedt_) return false;
    const QString jetzt = Stand();
    const QString vergleich = Vergleichstext(jetzt);
    if (vergleich == vergleich_) {
        // Only the view or the file name moved: that is the lesson's state from now on.
        stand_ = jetzt;
        return false;
    }
    Schieben(name.isEmpty() ? Schrittname(vergleich_, vergleich) : name, stand_, jetzt, TUmfang::Inhalt);
    return true;
}

void TLektion::Vormerken() {
    // Without an event loop (the command-line modes) there is no history to keep.
    if (vorgemerkt_ || ruhe_ > 0 || laedt_ || QCoreApplication::instance() == nullptr) return;
    vorgemerkt_ = true;
    QTimer::singleShot(0, this, [this] {
        if (vorgemerkt_ && !angehalten_) Festhalten();
    });
}

void TLektion::Anhalten(bool an) {
    angehalten_ = an;
    if (an || !vorgemerkt_) return;
    // the step that waited is taken once the current event is done
    vorgemerkt_ = false;
    Vormerken();
}

void TLektion::Schritt(const QString& name, const std::function<void()>& aenderung, TUmfang umfang) {
    Festhalten();
    const QString vorher = Stand();
    ++ruhe_;
    aenderung();
    --ruhe_;
    vorgemerkt_ = false;
    const QString nachher = Stand();
    if (umfang == TUmfang::Inhalt && Vergleichstext(nachher) == Vergleichstext(vorher)) {
        stand_ = nachher;
        return;
    }
    if (nachher == vorher) return;
    Schieben(name, vorher, nachher, umfang);
}

void TLektion::Mitnehmen() {
    vorgemerkt_ = false;
    stand_ = Stand();
    vergleich_ = Vergleichstext(stand_);
}

TLektion::TOhneSchritt::TOhneSchritt(TLektion& lektion) : l_(lektion) {
    // An edit the user just made is a step before anything else happens.
    if (l_.ruhe_ == 0 && l_.vorgemerkt_) l_.Festhalten();
    ++l_.ruhe_;
}

TLektion::TOhneSchritt::~TOhneSchritt() {
    if (--l_.ruhe_ == 0) l_.Mitnehmen();
}

void TLektion::Gespeichert() {
    Festhalten();
    Mitnehmen();
    Verlauf.setClean();
    emit gespeichert();
}

QString TLektion::Anzeigename() const {
    return Datei.Dateiname.isEmpty() ? QStringLiteral("Unbenannt") : QFileInfo(Datei.Dateiname).fileName();
}

bool TLektion::StandLaden(const QString& text, const QString& schritt) {
    bool gelesen = false;
    auto laden = [&] { gelesen = Datei.SitzungLaden(text) == TDokumentDatei::TOeffnen::Gelesen; };
    if (schritt.isEmpty()) {
        const bool alt = laedt_;
        laedt_ = true;
        laden();
        laedt_ = alt;
        Mitnehmen();
    } else {
        Schritt(schritt, laden, TUmfang::Ganz);
    }
    if (gelesen && Anzeigen) Anzeigen();
    if (gelesen) emit geaendert();
    return gelesen;
}

void TLektion::Laden(const QString& text, TUmfang umfang) {
    // What stays as it is now: the view, and for steps inside the lesson its file and sections.
    const TGrenzen ansicht = Dok.A;
    const Extended zoomx = Dok.Zoomfaktorx, zoomy = Dok.Zoomfaktory;
    const int32_t zaehlerx = Dok.zoomzaehlerx, zaehlery = Dok.zoomzaehlery;
    const QString datei = Datei.Dateiname;
    const QStringList abschnitte = Datei.Abschnitte;
    const int abschnitt = Datei.Abschnitt;
    const auto fenster = Datei.Fenster;
    laedt_ = true;
    Datei.SitzungLaden(text);
    laedt_ = false;
    if (umfang != TUmfang::Ganz) {
        Datei.Dateiname = datei;
        Datei.Abschnitte = abschnitte;
        Datei.Abschnitt = abschnitt;
        Datei.Fenster = fenster;
        Datei.FensterGelesen = {false, false, false, false};
    }
    if (umfang == TUmfang::Inhalt) {
        Dok.A = ansicht;
        Dok.Zoomfaktorx = zoomx;
        Dok.Zoomfaktory = zoomy;
        Dok.zoomzaehlerx = zaehlerx;
        Dok.zoomzaehlery = zaehlery;
    }
    Mitnehmen();
    if (Anzeigen) Anzeigen();
    emit geaendert();
    emit schrittGetan();
}

QString TLektion::RueckgaengigText() const {
    return Verlauf.canUndo() ? QStringLiteral("Rückgängig: ") + Verlauf.undoText()
                             : QStringLiteral("Rückgängig");
}

QString TLektion::WiederherstellenText() const {
    return Verlauf.canRedo() ? QStringLiteral("Wiederherstellen: ") + Verlauf.redoText()
                             : QStringLiteral("Wiederherstellen");
}
