#pragma once

#include <cstdint>
#include <string>

// The host product's folders, the folder of its reinforcement data and the user's language
// setting, read from the registry once, when the object is made. A missing key or value leaves
// an empty text (0 for the language); when the product is not installed the data folder is
// "Data\Reinf" alone.
class clRConf {
public:
    clRConf();

    // Kept for its users; the class itself does not read it.
    int16_t privNdx = 0;

    int32_t GetLang() const { return lang_; }
    const std::string& GetPathToResource() const { return pathToResource_; }
    const std::string& GetPathToConfiguration() const { return pathToConfiguration_; }
    const std::string& GetPathToData() const { return pathToData_; }
    const std::string& GetPathToProgram() const { return pathToProgram_; }

private:
    int32_t lang_ = 0;
    std::string pathToResource_;
    std::string pathToConfiguration_;
    std::string pathToData_;
    std::string pathToProgram_;
};
