#include "startup/StartupSettings.h"

#include "platform/base/Log.h"
#include "platform/base/Settings.h"

std::string StartupSettings::ServicePrefix() {
    const std::string scheme = base::settings::GetString("startup.serviceScheme", "http");
    if (scheme == "https") return "https://";
    if (scheme != "http") base::log::Warn("startup.serviceScheme must be http or https; http is used");
    return "http://";
}

std::string StartupSettings::EndpointListUrl() {
    return base::settings::GetString("startup.endpointListUrl", "http://127.0.0.1:81/endpoints.xml");
}

std::string StartupSettings::DefaultHost() { return base::settings::GetString("startup.defaultHost", "127.0.0.1"); }

std::string StartupSettings::VersionDocumentUrl() {
    return base::settings::GetString("startup.versionDocumentUrl", "http://127.0.0.1:81/version.xml");
}

std::string StartupSettings::PackageBaseUrl() {
    return base::settings::GetString("startup.packageBaseUrl", "https://127.0.0.1/packages/");
}

std::string StartupSettings::ReportHostDocumentUrl() {
    return base::settings::GetString("startup.reportHostDocumentUrl", "http://127.0.0.1:81/reporthost.xml");
}

std::string StartupSettings::DefaultReportHost() {
    return base::settings::GetString("startup.defaultReportHost", "127.0.0.1:81");
}

std::string StartupSettings::ReportSignText() { return base::settings::GetString("startup.reportSignText", "cr-report-sig"); }
