#pragma once
// Deployment settings of the start-up steps, read when used: service addresses and the scheme of the
// game service, and the signing text of the reports (a secret: never logged or shown).
#include <string>

struct StartupSettings {
    // "http://" or "https://" (setting startup.serviceScheme: "http", the default, or "https"); any other
    // value is refused with a warning and the default is used.
    static std::string ServicePrefix();
    static std::string EndpointListUrl();
    static std::string DefaultHost();
    static std::string VersionDocumentUrl();
    // Base of update packages; only an https base is ever offered.
    static std::string PackageBaseUrl();
    static std::string ReportHostDocumentUrl();
    static std::string DefaultReportHost();
    static std::string ReportSignText();
};
