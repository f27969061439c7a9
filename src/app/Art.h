// The program's pictures, drawn as vector art so that they are sharp at any scale factor.
// Each painter fills the rectangle it is given, designed for the size stated beside it.
#pragma once

#include "app/MorseApp.h"

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

namespace skylark::art {

void Frame(QPainter& p, const QRect& r);                 // 700 x 500: banner, notebook page, tab strip
void Banner(QPainter& p, const QRect& r);                // the header banner alone (700 x 108)
void TabFace(QPainter& p, const QRect& r, skylark::TabFace face, const QString& text);
void Splash(QPainter& p, const QRect& r, const QString& webAddress); // 700 x 464
void Emblem(QPainter& p, const QRect& r);                // 53 x 53: the program's emblem
void NightRunway(QPainter& p, const QRect& r);           // 267 x 338: airliner on a runway at night
void MarkerButton(QPainter& p, const QRect& r, const QString& letters, const QColor& face); // 38 x 27

} // namespace skylark::art
