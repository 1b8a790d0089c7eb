namespace logger {}
