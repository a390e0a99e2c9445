#pragma once

#include "app/comm_data.h"
#include "parts/ui/disp_draw.h"
#include "scripted_prompts.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace VeltoTest {

// A data module over a temporary folder (settings in "settings/", documents at its root) and the
// window's scripted prompts; a drawing viewer a test left open goes with it.
class PartsUiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Velto::TCommDataMOptions options;
        options.settingsFolder = m_dir.path() + QStringLiteral("/settings/");
        options.documentsFolder = m_dir.path();
        options.systemProxy = [] { return false; };
        QDir().mkpath(options.settingsFolder);
        m_comm = std::make_unique<Velto::TCommDataM>(options);
        m_prompts = std::make_unique<ScriptedPrompts>();
    }
    void TearDown() override
    {
        if (Velto::TfrmDispDraw *viewer = Velto::TfrmDispDraw::Current())
            delete viewer;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<Velto::TCommDataM> m_comm;
    std::unique_ptr<ScriptedPrompts> m_prompts;
};

} // namespace VeltoTest
