#include "platform/host/Project.h"

#include "platform/host/Application.h"
#include "platform/host/ModelFile.h"
#include "platform/host/calculation/CalculationEngineMethods.h"
#include "platform/host/loads/LoadEngineMethods.h"
#include "platform/host/model/Codes.h"
#include "platform/host/model/MaterialCatalog.h"
#include "platform/host/model/StructureModel.h"
#include "platform/host/notes/NoteFile.h"

#include "platform/core/Error.h"

#include <filesystem>

namespace host {

Project::Project(const Application& owner)
    : ProjectContext(owner, ProjectType::PlaneFrame, {detail::LoadEngineMethods(), detail::CalculationEngineMethods()}),
      views_(std::make_unique<ViewManager>(*this)),
      calcEngine_(std::make_unique<CalculationEngine>([this] { return model_; })),
      printEngine_(std::make_shared<host::PrintEngine>(*this)) {}

Project::~Project() = default;

void Project::NewProject(int32_t type) {
    if (type != ProjectType::PlaneFrame && type != ProjectType::Frame3D) {
        throw core::HostError("The host has no project type " + std::to_string(type));
    }
    type_ = type;
    auto model = std::make_shared<detail::StructureModel>(*this, owner_.InterfaceLanguage());
    // The old structure's handles stop answering either way; one that nothing holds for the moment
    // hands its room on.
    if (model_ && model_.use_count() == 1) model->TakeRoomOf(*model_);
    model_ = std::move(model);
    filePath_.clear();
    views_->Reset();
    printEngine_->Reset();
    FileChanged();
}

namespace {

// The full form of a path as the caller gave it (relative paths against the working folder).
std::string FullPath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    return error ? path : full.string();
}

}  // namespace

void Project::SaveAs(const std::string& path) {
    if (path.empty()) throw core::HostError("The model needs a file name to be saved");
    ModelFile::Write(path, *this, *model_, views_->Get(1).Settings());
    filePath_ = FullPath(path);
    FileChanged();
}

void Project::Open(const std::string& path) {
    ModelFile::Content content = ModelFile::Read(path, *this);
    type_ = content.type;
    model_ = std::move(content.model);
    preferences_.SetCodes(std::move(content.codes));
    preferences_.SetDefaultMaterialName(MaterialCatalog::kSteel, content.defaultMaterial);
    NoteFile::Apply(std::move(content.note), *printEngine_);
    filePath_ = FullPath(path);
    // The views showed the structure the file replaced; view 1 takes the settings the file kept.
    views_->Reset();
    // A model saved with valid results opens with them (a failure leaves them invalid, with the
    // reason in the engine's message).
    if (content.calculated) calcEngine_->Calculate();
    if (content.view) views_->Get(1).Restore(*content.view);
    FileChanged();
}

}  // namespace host
