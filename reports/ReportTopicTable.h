// The custom report's topics, one row each, in the order the report adds
// them: TOPIC(name, check box, caption, settings value, writer).
//   name        the TReportTopic value
//   check box   CheckBox<n> of the Custom Report view (the view lists the
//               topics by this number)
//   caption     the check box's caption
//   value       its settings value in section "CustomReport"
//   writer      how the topic appends its section to a report list (read
//               by the Windows build only): an engine area, a report-only
//               section of services/ReportSections.h, or a function of its own
// Included where TOPIC is defined; adding a topic is adding its row.
TOPIC(Machine, 7, "Workstation", "bCB7", EngineTopic<&TBrelSystemInfo::Machine>)
TOPIC(OperatingSystem, 8, "Operating System", "bCB8", EngineTopic<&TBrelSystemInfo::OS>)
TOPIC(CPU, 9, "CPU", "bCB9", EngineTopic<&TBrelSystemInfo::CPU>)
TOPIC(Memory, 10, "Memory", "bCB10", EngineTopic<&TBrelSystemInfo::Memory>)
TOPIC(Display, 11, "Display", "bCB11", EngineTopic<&TBrelSystemInfo::Display>)
TOPIC(Power, 15, "Power", "bCB15", EngineTopic<&TBrelSystemInfo::APM>)
TOPIC(Media, 16, "Media", "bCB16", EngineTopic<&TBrelSystemInfo::Media>)
TOPIC(Network, 17, "Network", "bCB17", EngineTopic<&TBrelSystemInfo::Network>)
TOPIC(Devices, 18, "Devices", "bCB18", EngineTopic<&TBrelSystemInfo::Devices>)
TOPIC(DatabaseEngines, 19, "Database Engines", "bCB19", EngineTopic<&TBrelSystemInfo::Engines>)
TOPIC(DirectX, 20, "DirectX", "bCB20", EngineTopic<&TBrelSystemInfo::DirectX>)
TOPIC(Storage, 21, "Storage Devices", "bCB21", EngineTopic<&TBrelSystemInfo::Disk>)
TOPIC(Processes, 22, "Processes", "bCB22", EngineTopic<&TBrelSystemInfo::Processes>)
TOPIC(Printers, 23, "Printers", "bCB23", EngineTopic<&TBrelSystemInfo::Printers>)
TOPIC(Startup, 24, "Startup Actions", "bCB24", EngineTopic<&TBrelSystemInfo::Startup>)
TOPIC(GlobalAtoms, 26, "Global Atoms", "bCB26", SectionTopic<GlobalAtomsSection>)
TOPIC(DComServers, 27, "DCom Servers", "bCB27", SectionTopic<DComServersSection>)
TOPIC(CMOS, 28, "CMOS Values", "bCB28", SectionTopic<CMOSSection>)
TOPIC(InstalledSoftware, 25, "Installed Software", "bCB25", SectionTopic<InstalledSoftwareSection>)
TOPIC(InternetExplorer, 29, "Internet Explorer Settings", "bCB29", InternetExplorerTopic)
TOPIC(HardwarePorts, 30, "Hardware Port Info", "bCB30", SectionTopic<HardwarePortsSection>)
TOPIC(NTServices, 31, "NT Services", "bCB31", SectionTopic<NTServicesSection>)
