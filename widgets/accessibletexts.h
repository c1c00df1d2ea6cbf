#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>

#include "chart/chartdata.h"

class TEdit;
class TImage;
class TLabel;

// The names and descriptions that a screen reader reads for the main window's fields and
// its picture area. Every change of them is announced to assistive technology (Qt sends
// the name and description change events); a text that stays the same is not set again.

// Ties the label to the field (the label's buddy: its caption holds no accelerator mark,
// so no key changes), names the field and describes it with what `description` makes of
// the decimal separator, now and again after each change of the separator.
void DescribeField(TLabel& label, TEdit& field, const QString& name,
                   std::function<std::string(char decimalSeparator)> description);

// Names and describes the picture area by the chart it shows (DescribeChart, with the
// current decimal separator), or as showing none (DescribeNoChart).
void DescribeChartPicture(TImage& image, const std::optional<TChartData>& chart);
