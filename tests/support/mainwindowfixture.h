#pragma once

#include "core/dm.h"
#include "core/frmmain.h"
#include "tests/support/testdb.h"

#include <memory>

// The program's data module on a private database, and a main window over it.
struct MainWindowFixture
{
    TestDb db;
    Tdm tdm;
    std::unique_ptr<TFrmMain> frm;

    MainWindowFixture() { dm = &tdm; }
    ~MainWindowFixture()
    {
        frm.reset();
        dm = nullptr;
    }
    // Opens the start datasets and the main window, then runs its first activation.
    TFrmMain& open()
    {
        tdm.openStartDatasets();
        frm = std::make_unique<TFrmMain>();
        frm->FormActivate();
        return *frm;
    }
};
