/*
 * Gives the graph widget a screen-reader interface with the Graphic role, created by a factory
 * that Qt asks for each object and that answers only for objects of class "TGraphikBox". The
 * interface reports a name (falling back to "Schaubild"), a fixed description of the keys, and as
 * its value the text kept in a dynamic property of the widget. GraphZugangMelden writes that
 * property and sends a value-change event, so the event and later queries return the same text.
 */
#include "mainwindow/graphzugang.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace {

// Dynamic property on the graph widget that holds the current value: written by GraphZugangMelden,
// read by text(Value).
constexpr const char* Eigenschaft = "tgZugangswert";

class TGraphZugang : public QAccessibleWidget {
public:
    explicit TGraphZugang(QWidget* graph) : QAccessibleWidget(graph, QAccessible::Graphic) {}

    QString text(QAccessible::Text art) const override {
        switch (art) {
            case QAccessible::Name:
                return widget()->accessibleName().isEmpty() ? QStringLiteral("Schaubild")
                                                            : widget()->accessibleName();
            case QAccessible::Value:
                return widget()->property(Eigenschaft).toString();
            case QAccessible::Description:
                return QStringLiteral(
                    "Pfeiltasten bewegen das Fadenkreuz, Strg+S verfolgt eine Funktion. F9 schaltet Töne "
                    "ein, "
                    "Strg+G spielt den Graph, Strg+L sagt die Position an.");
            default:
                return QAccessibleWidget::text(art);
        }
    }
};

// Any other class, or a non-widget, gets nullptr, so Qt uses its usual interface for it.
QAccessibleInterface* Fabrik(const QString& klasse, QObject* objekt) {
    if (klasse == QLatin1String("TGraphikBox") && objekt && objekt->isWidgetType())
        return new TGraphZugang(static_cast<QWidget*>(objekt));
    return nullptr;
}

}  // namespace

void GraphZugangEinrichten() {
    // A function-local static is initialised only once, so repeated calls never install the
    // factory twice.
    static const bool eingerichtet = [] {
        QAccessible::installFactory(Fabrik);
        return true;
    }();
    (void)eingerichtet;
}

void GraphZugangMelden(QWidget* graph, const QString& wert) {
    // An unchanged value sends no event.
    if (graph->property(Eigenschaft).toString() == wert) return;
    graph->setProperty(Eigenschaft, wert);
    QAccessibleValueChangeEvent ereignis(graph, wert);
    QAccessible::updateAccessibility(&ereignis);
}
