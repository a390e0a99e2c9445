#pragma once

#include "app/comm_data.h"
#include "app/scripted_prompt_service.h"
#include "server/sql_client.h"

#include <gtest/gtest.h>
#include <test_support.h>

#include <memory>

namespace VeltoTest {

// Starts the local maker server through its script (writing Control.ini into `controlFolder`)
// and returns its connection settings; an empty host when the script is missing.
Velto::SqlClientSettings startMakerServer(const QString &controlFolder, QString *problem);

// A test against the local maker server: fresh settings folder and user key, the server started,
// a scripted prompt service installed.
class MakerServer : public ::testing::Test
{
protected:
    void SetUp() override;

    // A data module over the test root whose Control.ini points at the local server.
    std::unique_ptr<Velto::TCommDataM> startDataModule();

    Velto::SqlClientSettings settings;
    TempRoot root;
    Velto::MemorySecretStore secrets;
    Velto::ScriptedPromptService prompts;
    Velto::ScopedPromptService scoped{&prompts};
};

} // namespace VeltoTest
