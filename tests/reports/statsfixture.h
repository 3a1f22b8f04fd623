#pragma once
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "common/Session.h"
#include "common/datebox.h"
#include "common/grid.h"
#include "reports/ReportLayout.h"
#include "reports/statspage.h"
#include "shell/windows.h"
#include "support/Fakes.h"
#include "support/TestDb.h"
#include "support/reportrecorder.h"
#include "support/screenfixture.h"
#include "support/scripted.h"

namespace stats_test {

// The screen fixture with the clock on 21 December 2026 and previews recorded.
class StatsTest : public support::ScreenTest {
protected:
    void SetUp() override {
        clock.set(QDateTime(QDate(2026, 12, 21), QTime(10, 0)));
        ScreenTest::SetUp();
    }

    void exec(const char* sql, const QVariantMap& params = {}) { db.exec(QString::fromUtf8(sql), params); }

    // Column of every row the grid shows, as displayed.
    static QStringList column(common::Grid* g, const QString& name) {
        QStringList out;
        auto* m = g->datasetModel();
        const int c = m->dataset().columnIndex(name);
        m->dataset().fetchAll();
        for (int r = 0; r < m->dataset().fetchedCount(); ++r)
            out << common::DatasetModel::displayText(m->dataset().value(r, c));
        return out;
    }
    // Rows the grid shows, every row read.
    static int rows(common::Grid* g) {
        g->datasetModel()->dataset().fetchAll();
        return g->model()->rowCount();
    }
    static void setRange(reports::StatsPage* p, const QString& from, const QString& to) {
        p->fromBox->setText(from);
        p->toBox->setText(to);
    }
    // Every text of the laid-out report, page after page.
    static QStringList reportTexts(const reports::ReportDocument& doc) {
        QStringList out;
        for (const reports::Page& pg : reports::layOut(doc).pages) out << pg.texts();
        return out;
    }

    support::ReportRecorder previews;
};

}  // namespace stats_test
