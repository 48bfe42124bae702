#pragma once
// What the converter asks of the window it belongs to; the calculator window is one.

#include "calculator/CalculatorView.h"
#include "conversion/ConvSpec.h"
#include "numeric/NumberLocale.h"

#include <QString>

#include <cstdint>

class QWidget;

namespace quantrel::gui {

class ConverterHost {
public:
    /// The window the converter belongs to, opens beside and shares a layer with.
    virtual QWidget& HostWindow() = 0;
    virtual bool AlwaysOnTop() const = 0;
    /// The folder of the user's conv.csv.
    virtual const QString& DataFolder() const = 0;
    /// The calculator's number texts and the digits of conversion texts.
    virtual const NumberLocale& Locale() const = 0;
    virtual std::int32_t ConvDigits() const = 0;
    virtual int ShowMessageBox(const QString& text, MessageKind kind) = 0;
    /// Converts the calculator's value; `toHistory` records the conversion.
    virtual void ApplyConversion(const char* source, const TConvSpec& spec, bool toHistory) = 0;

protected:
    ConverterHost() = default;
    ~ConverterHost() = default;
    ConverterHost(const ConverterHost&) = default;
    ConverterHost& operator=(const ConverterHost&) = default;
};

} // namespace quantrel::gui
