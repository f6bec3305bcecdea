#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/forms/RunWorkflow.h"
#include "framework/workflow/modDocumentation.h"

// The run steps that both wizards carry out, installed by each program with SetWorkflow. What
// belongs to one wizard alone (its stage lists, the read-back of designed sections) is a hook
// that the program fills before installing the workflow; an empty hook does nothing.
class ProgramWorkflow : public RunWorkflow {
public:
    // The running wizard's stage lists.
    std::function<void(ParametersCollection&)> fillPreProcessStages;
    std::function<int16_t(ParametersCollection&)> fillCalculationStages;
    // Copies the sections of the designed model into the parameters.
    std::function<void(ParametersCollection&)> readDesignedSections;
    // The beam wizard's run: each step selects its own stage (instead of advancing the progress by
    // one item), and the design's sections replace the model's also without "Optimization".
    // What the running wizard adds to its calculation notes.
    modDocumentation::NoteHooks noteHooks;
    // The frame wizard's post-processing dialog, made new for each run of several models.
    std::function<std::shared_ptr<BackToQVDialog>()> newPostProcessing;
    bool runSelectsStages = false;
    bool alwaysReplaceSections = false;

    // The program's stage progress: the progress and back-to-host windows over the host.
    std::unique_ptr<StageProgress> NewStageProgress() override;
    void FillPreProcessStages(ParametersCollection& params) override;
    // A Start run begins: no calculation of it has failed yet.
    int16_t FillCalculationStages(ParametersCollection& params) override;
    void SelectStage(int32_t id) override;
    void AdvanceStage(int32_t id) override;

    void RunCalculationAndDesign(ParametersCollection& params, int32_t kind) override;
    void ComposeNote(ParametersCollection& params) override;
    void SaveKindModelFile(ParametersCollection& params, int32_t kind) override;
    void KeepDesignReport(int16_t n) override;
    void OutputNote(ParametersCollection& params) override;
    void LaunchDetailing(ParametersCollection& params, int32_t kind) override;
    void ReportRunOutcome() override;
    // The template organizer over the running wizard's store (clRTemplateMngr).
    void ShowTemplateOrganizer() override;
    // A new post-processing dialog stands in for the back-to-host window; nothing without one.
    void InstallPostProcessing(StageProgress& progress) override;

    void ShowOpenTemplate(clRParamForm& form) override;
    void ShowSaveTemplate(clRParamForm& form) override;

private:
    // Moves the progress at a step of the calculation run or the hand-over.
    void RunStage(int32_t id);
};
