#pragma once
// The pictures of the tool bar and the menus. They are drawn as vector shapes at whatever size
// and pixel density the tool bar asks for, so they stay sharp on high-resolution screens; for
// the common commands the desktop's icon theme is used when it has one.

#include <QIcon>
#include <QString>

enum class TSymbol {
    Terme,
    Vergroessern,
    Verkleinern,
    Zentrieren,
    Standard,
    Spur,
    FunktionUnten,
    FunktionOben,
    Tangente,
    Normale,
    Ableitung,
    Kruemmung,
    Schar,
    Timer,
    ZeichneNeu,
    Ton,
    Verschieben,
    Beenden,
    Steigungsdreieck,
};

QIcon Symbol(TSymbol symbol);
