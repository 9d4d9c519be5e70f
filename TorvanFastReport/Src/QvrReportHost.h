#pragma once
// What a form report belongs to: the declaration set that created it. The
// report library knows nothing of it but its identity; the set derives from
// this class, and the calculation classes reach their set through the
// report they compute.
class TQvrReportHost {
public:
    virtual ~TQvrReportHost() = default;
};
