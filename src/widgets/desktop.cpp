/*
 * Desktop integration: an icon engine that renders the embedded SVG at each requested size, Qt's
 * German translator, a setup that installs both along with the desktop file name, and a
 * replaceable address opener kept in a function-local static.
 */
#include "widgets/desktop.h"

#include <memory>

#include <QApplication>
#include <QDesktopServices>
#include <QIconEngine>
#include <QLibraryInfo>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTranslator>

#include "programmsymbol_svg.h"

namespace {
// Renders the SVG at the requested size, so the icon is sharp at every scale.
class TSvgSymbol : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        // The trailing NUL of the array is left out; fromRawData wraps the array without copying
        // it.
        QSvgRenderer svg(QByteArray::fromRawData(ProgrammsymbolSvg, sizeof(ProgrammsymbolSvg) - 1));
        svg.render(painter, rect);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap bild(size);
        // A transparent fill first, so that parts the SVG leaves unpainted stay see-through.
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return bild;
    }
    QIconEngine* clone() const override { return new TSvgSymbol; }
};
}  // namespace

QIcon Programmsymbol() {
    return QIcon(new TSvgSymbol);
}

bool QtTexteDeutsch(QObject* eltern) {
    // If loading fails, the unique_ptr deletes the translator; only a loaded one is handed over to
    // `eltern`.
    auto texte = std::make_unique<QTranslator>();
    if (!texte->load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // Loaded: it lives as long as `eltern`.
    texte->setParent(eltern);
    QCoreApplication::installTranslator(texte.release());
    return true;
}

void DesktopEinrichten(QApplication& app) {
    // The result is ignored: without translations the Qt texts simply stay English.
    QtTexteDeutsch(&app);
    QApplication::setWindowIcon(Programmsymbol());
    // Lets the desktop match the windows to the installed tafelgrafix.desktop.
    QGuiApplication::setDesktopFileName(QStringLiteral("tafelgrafix"));
}

std::function<void(const QUrl&)>& Adressoeffner() {
    // Created on first call. Assigning to the returned reference replaces the opener for every
    // later caller.
    static std::function<void(const QUrl&)> oeffner = [](const QUrl& adresse) {
        QDesktopServices::openUrl(adresse);
    };
    return oeffner;
}
