#pragma once

#include <array>
#include <stdexcept>

#include <QVariant>
#include <QVariantList>

namespace supervisor {

// The six stored inputs of the report a preview shows, numbered 1 to 6 as the
// load members fill them: a null QVariant is Null; dates are QDate, arrays
// QStringList or QVariantList, and a value the pass made for its preview of
// its own type. What each kind keeps where is its load member's (the record
// breakers' pass loads them itself); the struct of the kind's inputs beside
// its pass (WeeklyHoursInputs, ...) is the one place that reads them back by
// number (fromInputs) and gives them in that order (toInputs).
class ReportInputs {
public:
    static constexpr int kCount = 6;

    ReportInputs() = default;
    // Inputs 1, 2, ... from the values in order; the rest Null.
    ReportInputs(std::initializer_list<QVariant> values) { store(QVariantList(values)); }

    const QVariant& operator[](int number) const { return m_values.at(slot(number)); }
    QVariant& operator[](int number) { return m_values.at(slot(number)); }

    // Stores the values as inputs 1, 2, ...; the inputs after them keep what
    // they held.
    void store(const QVariantList& values) {
        if (values.size() > kCount) throw std::out_of_range("a report keeps at most six inputs");
        for (qsizetype i = 0; i < values.size(); ++i)
            m_values[static_cast<std::size_t>(i)] = values[i];
    }

private:
    static std::size_t slot(int number) {
        if (number < 1 || number > kCount)
            throw std::out_of_range("report inputs are numbered 1 to 6");
        return static_cast<std::size_t>(number - 1);
    }

    std::array<QVariant, kCount> m_values;
};

}  // namespace supervisor
