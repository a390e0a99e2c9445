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

    // The prompts of one kind that were shown.
    std::vector<Velto::PromptRecord> shown(Velto::PromptRecord::Kind kind) const
    {
        std::vector<Velto::PromptRecord> out;
        for (const auto &r : records())
            if (r.kind == kind)
                out.push_back(r);
        return out;
    }

private:
    Velto::ScopedPromptService m_scope;
};

} // namespace VeltoTest
