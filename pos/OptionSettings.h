#pragma once
// The options' kept values: one (control, property, value name) a value, in the order the values are
// written and read back. c1..c4, p1, p2 and p4 have names of their own, so that each keeps its value
// across restarts; `Text` stays the legend's name, as stores made by earlier versions hold it there.

#include "settings/PropsSaver.h"

#include <QVector>

namespace pos {

class TFopciones;

QVector<settings::PropBinding> optionBindings(TFopciones& w);

} // namespace pos
