#pragma once

#include "app/scripted_prompt_service.h"

#include <gtest/gtest.h>

namespace VeltoTest {

// A scripted prompt service installed for the lifetime of the object; a prompt the script did
// not expect fails the running test, and answers left unused fail it at the end.
class ScriptedPrompts : public Velto::ScriptedPromptService
{
public:
    ScriptedPrompts() : m_scope(this)
    {
        setFailureHandler([](const QString &message) { ADD_FAILURE() << message.toStdString(); });
    }
    ~ScriptedPrompts() { EXPECT_EQ(pendingAnswers(), 0) << "scripted answers left unused"; }

private:
    Velto::ScopedPromptService m_scope;
};

} // namespace VeltoTest
