#pragma once

#include <memory>

#include <QStringList>

#include "platform/print/SheetSurface.h"

namespace support {

// A sheet surface on US Letter whose device logs what it is given, a line
// each: "open", "sheet 2: Line 3|Line 4" (the sheet's texts in the order
// drawn), "finish", and "cancel" for a document dropped after the device
// opened. It can hold its sheets until EndDoc, as the printer does, and
// refuse a sheet, as a full disk would.
class LoggedSheets final : public print::SheetSurface {
public:
    enum class Device { Streams, Holds };
    explicit LoggedSheets(Device device = Device::Streams) : m_device(device) {}

    QStringList log;
    // The sheet (from 1) the device refuses with a PrintError; 0: none.
    int refusedSheet = 0;

protected:
    QPageLayout sheetLayout() const override;
    std::unique_ptr<SheetWriter> openWriter(const QPageLayout& layout) override;
    bool holdsSheets() const override { return m_device == Device::Holds; }

private:
    Device m_device;
};

}  // namespace support
