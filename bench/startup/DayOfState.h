#pragma once
// A full day's state, made by the program itself: five calculations of 249 numbers
// (nearly the 499 entries an equation holds) in Equ1.dat..Equ5.dat and a kept tape
// of 999 lines, with Keep on.

#include "window/Calculator.h"

#include <QDir>
#include <QFile>

#include <string>

namespace quantrel::bench {

/// Writes the state into `data`, with its settings file at `ini`; false when a file
/// could not be written.
inline bool MakeDayOfState(const QString& data, const QString& ini) {
    QDir().mkpath(data);
    QDir().mkpath(QFileInfo(ini).absolutePath());
    QFile settings(ini);
    if (!settings.open(QIODevice::WriteOnly))
        return false;
    settings.write(
        QStringLiteral("[Dir]\nSaveDest=%1\n[Tape]\nKeep=1\nKeepcount=999\n").arg(data).toUtf8());
    settings.close();
    gui::TCalculator window({data, NumberLocale::CommaPoint(), ini});
    CalculatorLogic& logic = window.Logic();
    for (int calculation = 0; calculation < 5; ++calculation)
        for (int number = 0; number < 249; ++number) {
            logic.RunKey(std::to_string(number % 9 + 1));
            logic.RunKey(number + 1 < 249 ? "+" : "=");
        }
    window.StoreAll();
    return QFileInfo(QDir(data).filePath(QStringLiteral("tape.dat"))).size() > 0;
}

} // namespace quantrel::bench
