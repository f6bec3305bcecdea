#include "framework/params/clRConf.h"

#include "framework/params/modRegister.h"

using modRegister::GetRegDword;
using modRegister::GetRegString;
using modRegister::HKEY_CURRENT_USER;
using modRegister::HKEY_LOCAL_MACHINE;

// Every read runs even when an earlier one found nothing: the keys built from an empty text then
// name keys that do not exist, and their reads give empty texts (the readers never raise).
clRConf::clRConf() {
    const std::string product = "SOFTWARE\\Venmora\\VXPR";
    const std::string version = GetRegString(HKEY_LOCAL_MACHINE, product, "CURRENTVER");
    const std::string officeCommonVersion = GetRegString(HKEY_LOCAL_MACHINE, product + "\\" + version, "KOCVersion");

    const std::string directories = product + "\\" + version + "\\Directories";
    pathToProgram_ = GetRegString(HKEY_LOCAL_MACHINE, directories, "PATHBIN");
    pathToConfiguration_ = GetRegString(HKEY_LOCAL_MACHINE, directories, "PATHCFG");
    pathToResource_ = GetRegString(HKEY_LOCAL_MACHINE, directories, "PATHRES");

    // The user's profile is kept by the CAD product, under its two levels of current version.
    const std::string cad = "SOFTWARE\\Ardelix\\Plandor";
    const std::string cadVersion = GetRegString(HKEY_LOCAL_MACHINE, cad, "CurVer");
    const std::string cadRelease = GetRegString(HKEY_LOCAL_MACHINE, cad + "\\" + cadVersion, "CurVer");
    const std::string profile =
        GetRegString(HKEY_CURRENT_USER, cad + "\\" + cadVersion + "\\" + cadRelease + "\\Profiles", "");
    lang_ = GetRegDword(HKEY_CURRENT_USER,
                        product + "\\" + version + "\\" + "PROFILES\\" + profile + "\\" + "VXPR_INTERNATIONAL",
                        "VXPR_LANG");

    pathToData_ = GetRegString(HKEY_LOCAL_MACHINE,
                               "SOFTWARE\\Venmora\\Kalvo Office Common\\" + officeCommonVersion + "\\Std",
                               "CommonPath") +
                  "Data\\Reinf";
}
