#include "mainwindow/langearbeit.h"

#include <utility>

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QStatusBar>
#include <QThread>
#include <QToolButton>
#include <QWidget>

#include "engine/fkt.h"

namespace {

thread_local bool imArbeiter = false;

// The evaluator's depth guards are made for the 8 MB of a main thread; the worker gets twice
// that whatever the system's default for threads is.
constexpr uint kStapel = 16u * 1024u * 1024u;

bool IstEingabe(QEvent::Type t) {
    switch (t) {
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::InputMethod:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::ToolTip:
        case QEvent::WhatsThis:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::NativeGesture:
        case QEvent::Gesture:
            return true;
        default:
            return false;
    }
}

}  // namespace

TLangeArbeit::TLangeArbeit(TFkt& fkt, QStatusBar* leiste, QObject* parent) : QObject(parent), fkt_(fkt) {
    Knopf = new QToolButton(leiste);
    Knopf->setText(QStringLiteral("Abbrechen"));
    Knopf->setObjectName(QStringLiteral("Abbrechen"));
    Knopf->setToolTip(QStringLiteral("Die laufende Rechnung abbrechen (Esc)"));
    Knopf->setFocusPolicy(Qt::NoFocus);
    Knopf->setAutoRaise(true);
    // The status bar takes the height of its tallest widget, hidden ones too: the button is no
    // taller than a panel's text, so that the graph keeps its size.
    Knopf->setMaximumHeight(Knopf->fontMetrics().height() + 2);
    if (leiste != nullptr) leiste->addPermanentWidget(Knopf);
    Knopf->hide();
    connect(Knopf, &QToolButton::clicked, this, &TLangeArbeit::Abbrechen);
}

TLangeArbeit::~TLangeArbeit() {
    qApp->removeEventFilter(this);
}

bool TLangeArbeit::ImArbeiter() {
    return imArbeiter;
}

void TLangeArbeit::Abbrechen() {
    if (laeuft_) halt_.store(true);
}

void TLangeArbeit::Nachher(std::function<void()> f) {
    if (!imArbeiter) {
        f();
        return;
    }
    const std::lock_guard<std::mutex> sperre(nachherSperre_);
    nachher_.push_back(std::move(f));
}

bool TLangeArbeit::Ausfuehren(const std::function<void()>& arbeit) {
    if (imArbeiter) {
        arbeit();
        return true;
    }
    if (laeuft_) return false;
    laeuft_ = true;
    halt_.store(false);
    // The worker asks the flag; the hook of the window thread is put back afterwards.
    std::function<bool()> frage = std::move(fkt_.Unterbrechung);
    fkt_.Unterbrechung = [this] { return halt_.load(std::memory_order_relaxed); };
    emit begonnen();
    Knopf->show();
    if (Notiz) Notiz(Laufnotiz());
    qApp->installEventFilter(this);

    QEventLoop schleife;
    QThread* faden = QThread::create([&arbeit] {
        imArbeiter = true;
        try {
            arbeit();
        } catch (...) {
            // the engine reports its faults in its state; nothing may leave the thread
        }
        imArbeiter = false;
    });
    faden->setStackSize(kStapel);
    // Queued to this thread: the loop quits only after the lines the worker posted before.
    connect(faden, &QThread::finished, &schleife, &QEventLoop::quit, Qt::QueuedConnection);
    faden->start();
    schleife.exec();
    faden->wait();
    delete faden;

    qApp->removeEventFilter(this);
    fkt_.Unterbrechung = std::move(frage);
    laeuft_ = false;
    Knopf->hide();
    std::vector<std::function<void()>> nachher;
    {
        const std::lock_guard<std::mutex> sperre(nachherSperre_);
        nachher.swap(nachher_);
    }
    for (const auto& f : nachher) f();
    const bool abgebrochen = halt_.load();
    emit beendet(abgebrochen);
    if (Notiz) Notiz(abgebrochen ? Abbruchnotiz() : QString());
    return !abgebrochen;
}

bool TLangeArbeit::AmKnopf(QObject* objekt) const {
    auto* w = qobject_cast<QWidget*>(objekt);
    return w != nullptr && (w == Knopf || Knopf->isAncestorOf(w));
}

bool TLangeArbeit::eventFilter(QObject* objekt, QEvent* ereignis) {
    // Only widgets: the windows hand their events on to them, the button among them.
    if (!laeuft_ || !objekt->isWidgetType()) return false;
    const QEvent::Type t = ereignis->type();
    if (t == QEvent::ShortcutOverride) {
        // Taken here, so that no shortcut fires and the key press comes to this filter.
        ereignis->accept();
        return true;
    }
    if (t == QEvent::KeyPress) {
        if (static_cast<QKeyEvent*>(ereignis)->key() == Qt::Key_Escape) Abbrechen();
        return true;
    }
    if (t == QEvent::Close) {
        // Closing waits for the end of the calculation; the wish to close stops it.
        ereignis->ignore();
        Abbrechen();
        return true;
    }
    return IstEingabe(t) && !AmKnopf(objekt);
}
