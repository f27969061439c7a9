// The program's pictures, drawn as vector art so that they are sharp at any scale factor.
// Each painter fills the rectangle it is given, designed for the size stated beside it.
#pragma once

#include "core/common/Feedback.h"
#include "core/common/TabStrip.h"

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

namespace skylark::art {

void Frame(QPainter& p, const QRect& r);  // 700 x 500: banner, notebook page, tab strip
void Banner(QPainter& p, const QRect& r); // the header banner alone (700 x 108)
void TabFace(QPainter& p, const QRect& r, skylark::TabFace face, const QString& text);
void Splash(QPainter& p, const QRect& r, const QString& webAddress); // 700 x 464
void Emblem(QPainter& p, const QRect& r);                            // 53 x 53: the program's emblem
// 267 x 338: airliner on a runway at night. The runway's edge lights stop above lightsEnd (a y in
// r's coordinates), leaving what is drawn over the picture below it clear of dots.
void NightRunway(QPainter& p, const QRect& r, int lightsEnd);
void LandingGearStrip(QPainter& p, const QRect& r); // 125 x 369: main gear over a runway
void AboutAircraft(QPainter& p, const QRect& r);    // 305 x 180: a light aircraft above the clouds
void VorExcerpt(QPainter& p, const QRect& r);       // 252 x 103: a VOR and its identifier box
void NdbExcerpt(QPainter& p, const QRect& r);       // 252 x 103: an NDB and its identifier box
void ApproachExcerpt(QPainter& p, const QRect& r);  // 252 x 236: localizer and outer locator boxes
void BoardEmblem(QPainter& p, const QRect& r);      // 59 x 55: the incident board's emblem
void MarkerButton(QPainter& p, const QRect& r, const QString& letters, const QColor& face); // 38 x 27
// The check (right) or cross (wrong) beside a feedback colour, in black with a white edge so that
// it reads on green, red, pink and white alike; centred in r, as large as its shorter side.
void ResultMark(QPainter& p, const QRectF& r, skylark::ResultMark mark);

} // namespace skylark::art
